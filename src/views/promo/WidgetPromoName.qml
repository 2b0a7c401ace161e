pragma ComponentBehavior: Bound
import QtQuick
import GuestDisplay

// The promotion title: the name's runs at the largest font size that fits the box and
// the line limit, a rounded box in the run's colour behind every colour run. Pieces and
// boxes come laid out from PromoNameLayout; this only draws them.
Item {
    id: widgetPromoName
    objectName: "WidgetPromoName"

    property string name: ""
    property int maxLines: 3
    // Centre the text block in the height (the classic design).
    property bool centerVertically: false
    readonly property real contentHeight: nameLayout.contentHeight

    PromoNameLayout {
        id: nameLayout
        look: Looks.promo
        name: widgetPromoName.name
        maxLines: widgetPromoName.maxLines
        availableWidth: widgetPromoName.width
        availableHeight: widgetPromoName.height
        baseFont: Looks.promo.nameFont
        baseLineHeight: Looks.promo.nameLineHeight
        baseColor: Looks.promo.nameText
        upperCase: Design.isDefaultUpperCase
        centered: Looks.promo.nameCentred
        shrinkLongName: Looks.promo.nameShrinksWhenLong
    }

    Item {
        id: block
        width: parent.width
        height: nameLayout.contentHeight
        y: widgetPromoName.centerVertically ? Math.max(0, (widgetPromoName.height - height) / 2) : 0

        Repeater {
            model: nameLayout.boxes
            delegate: Rectangle {
                required property var modelData
                x: modelData.x
                y: modelData.y
                width: modelData.w
                height: modelData.h
                radius: 4
                color: modelData.color
            }
        }
        Repeater {
            model: nameLayout.pieces
            delegate: Text {
                required property var modelData
                x: modelData.x
                y: modelData.y
                text: modelData.text
                textFormat: Text.PlainText
                font: nameLayout.font
                color: modelData.color
            }
        }
    }
}
