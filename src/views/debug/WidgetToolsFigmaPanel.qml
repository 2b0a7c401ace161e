import QtQuick
import GuestDisplay

// The mockup overlay's control panel: collapse, the top offset and the frame's opacity.
Rectangle {
    id: panel

    required property FigmaOverlayViewModel figma

    objectName: "WidgetToolsFigma_panel"
    height: panelColumn.height + 16 * Units.sh
    color: Looks.debug.figmaPanel

    Column {
        id: panelColumn
        x: 12 * Units.sw
        y: 8 * Units.sh
        width: panel.width - 24 * Units.sw
        spacing: 6 * Units.sh

        Row {
            spacing: 12 * Units.sw
            WidgetAppIcon {
                size: 28 * Units.sw
                asset: "assets/icons/arrow_down.32.svg"
                color: Looks.debug.text
                onTapped: panel.figma.expanded = false
            }
            WidgetAppProgressIndicator { visible: panel.figma.loading; width: 24 * Units.sw; height: width }
            Text {
                textFormat: Text.PlainText
                visible: panel.figma.error !== ""
                text: panel.figma.error
                color: Looks.debug.text
                font.pixelSize: 13 * Units.sf
                elide: Text.ElideRight
                width: panelColumn.width - 80 * Units.sw
            }
        }
        Row {
            spacing: 10 * Units.sw
            Text { textFormat: Text.PlainText; text: "top offset " + panel.figma.topOffset.toFixed(1); color: Looks.debug.text; font.pixelSize: 13 * Units.sf; width: 140 * Units.sw }
            DebugButton {
                text: "-"
                MouseArea {
                    anchors.fill: parent
                    onPressed: panel.figma.pressOffset(-1)
                    onReleased: panel.figma.releaseOffset()
                    onCanceled: panel.figma.releaseOffset()
                }
            }
            DebugButton {
                text: "+"
                MouseArea {
                    anchors.fill: parent
                    onPressed: panel.figma.pressOffset(1)
                    onReleased: panel.figma.releaseOffset()
                    onCanceled: panel.figma.releaseOffset()
                }
            }
            DebugSlider {
                width: panelColumn.width - 360 * Units.sw
                from: panel.figma.minOffset
                to: panel.figma.maxOffset
                value: panel.figma.topOffset
                onMoved: function (value) { panel.figma.topOffset = value }
            }
        }
        Row {
            spacing: 10 * Units.sw
            Text { textFormat: Text.PlainText; text: "alpha " + panel.figma.opacityText; color: Looks.debug.text; font.pixelSize: 13 * Units.sf; width: 140 * Units.sw }
            DebugSlider {
                width: panelColumn.width - 160 * Units.sw
                from: 0
                to: 1
                stepSize: 0.01
                value: panel.figma.opacity
                onMoved: function (value) { panel.figma.opacity = value }
            }
        }
    }
}
