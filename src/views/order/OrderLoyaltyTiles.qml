import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The loyalty tiles under the lines: promotions applied and, when the order earns points,
// the points to be earned. Equal widths, all as tall as the tallest.
Item {
    id: tiles
    objectName: "OrderLoyaltyTiles"

    required property OrderViewModel order

    readonly property real tileHeight: Math.max(90 * Units.sh, promotionsTile.contentHeight,
                                                pointsTile.visible ? pointsTile.contentHeight : 0)
    implicitHeight: tileHeight

    component Tile: Rectangle {
        id: tile
        property string label
        property color textColor
        property font labelFont
        default property alias value: valueSlot.data
        readonly property real contentHeight: 10 * Units.sh + labelText.implicitHeight + 10 * Units.sh + valueSlot.height

        Layout.fillWidth: true
        Layout.preferredWidth: 1
        radius: 10

        Text {
            textFormat: Text.PlainText
            id: labelText
            x: 15 * Units.sw
            y: 10 * Units.sh
            width: tile.width - 30 * Units.sw
            text: tile.label
            font: tile.labelFont
            color: tile.textColor
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item {
            id: valueSlot
            anchors.right: parent.right
            anchors.rightMargin: 15 * Units.sw
            anchors.bottom: parent.bottom
            width: tile.width - 30 * Units.sw
            height: childrenRect.height
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.rightMargin: 5 * Units.sw
        spacing: 10 * Units.sw

        Tile {
            id: promotionsTile
            Layout.preferredHeight: tiles.tileHeight
            label: tiles.order.promotionsLabel
            labelFont: Looks.order.tileLabelStyle
            color: tiles.order.promotionsTileColor
            textColor: tiles.order.promotionsTextColor
            AmountText {
                anchors.right: parent.right
                room: parent.width
                minimumPixelSize: Units.minimumTextSize
                text: tiles.order.promotionsText
                font: Looks.order.tileValueStyle
                color: tiles.order.promotionsTextColor
            }
        }
        Tile {
            id: pointsTile
            Layout.preferredHeight: tiles.tileHeight
            visible: tiles.order.pointsTileVisible
            label: tiles.order.pointsLabel
            labelFont: Looks.order.tileLabelStyle
            color: tiles.order.pointsTileColor
            textColor: tiles.order.pointsTextColor
            WidgetAnimatedCounter {
                width: parent.width
                fitWidth: true
                target: tiles.order.pointsValue
                exactText: tiles.order.pointsText
                prefix: tiles.order.pointsPrefix
                font: Looks.order.tileValueStyle
                color: tiles.order.pointsTextColor
            }
        }
    }
}
