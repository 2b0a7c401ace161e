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
        name: widgetPromoName.name
        maxLines: widgetPromoName.maxLines
        availableWidth: widgetPromoName.width
        availableHeight: widgetPromoName.height
        baseFont: Design.configSwitch(Design.styleBasic60, Design.styleTitle70, Design.styleBasic60)
        baseLineHeight: Design.configSwitch(Design.lineHeights.styleBasic60, Design.lineHeights.styleTitle70,
                                            Design.lineHeights.styleBasic60)
        baseColor: Design.configSwitch(Design.isDark ? Design.color101010 : Design.colorPlainFFFFFF,
                                       Design.isDark ? Design.colorBasicD8D8D8 : Design.colorBasic080808,
                                       Design.colorSecondaryFFDC60)
        upperCase: Design.isDefaultUpperCase
        centered: !Design.isBasic
        shrinkLongName: Design.isModern
    }

    Item {
        id: block
        width: parent.width
        height: nameLayout.contentHeight
        y: widgetPromoName.centerVertically ? Math.max(0, (widgetPromoName.height - height) / 2) : 0

        Repeater {
            model: nameLayout.boxes
            delegate: Rectangle {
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
