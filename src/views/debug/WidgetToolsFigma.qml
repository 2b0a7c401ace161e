import QtQuick
import GuestDisplay

// The mockup overlay around the pages: switched off it shows the content unchanged;
// switched on, the Figma frame lies over the content (430 units wide, centred at the top,
// shifted by the top offset, at the chosen opacity, letting every touch through) and a red
// control panel sits below the content. The frame and the panel are made only while the
// overlay is switched on.
Item {
    id: tools
    objectName: "WidgetToolsFigma"

    default property alias content: holder.data
    property alias model: figma

    FigmaOverlayViewModel {
        id: figma
        services: ViewServices
    }

    Item {
        id: holder
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: panelLoader.top
    }

    Loader {
        anchors.horizontalCenter: holder.horizontalCenter
        y: figma.topOffset
        enabled: false
        active: figma.enabled && figma.hasImage
        sourceComponent: Image {
            source: figma.image
            width: 430 * Units.sw
            fillMode: Image.PreserveAspectFit
            opacity: figma.opacity
        }
    }

    Loader {
        id: panelLoader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: figma.enabled && figma.expanded
        sourceComponent: Rectangle {
            id: panel
            objectName: "WidgetToolsFigma_panel"
            height: panelColumn.height + 16 * Units.sh
            color: DebugStyle.figmaPanel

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
                        color: DebugStyle.text
                        onTapped: figma.expanded = false
                    }
                    WidgetAppProgressIndicator { visible: figma.loading; width: 24 * Units.sw; height: width }
                    Text {
                        textFormat: Text.PlainText
                        visible: figma.error !== ""
                        text: figma.error
                        color: DebugStyle.text
                        font.pixelSize: 13 * Units.sf
                        elide: Text.ElideRight
                        width: panelColumn.width - 80 * Units.sw
                    }
                }
                Row {
                    spacing: 10 * Units.sw
                    Text { textFormat: Text.PlainText; text: "top offset " + figma.topOffset.toFixed(1); color: DebugStyle.text; font.pixelSize: 13 * Units.sf; width: 140 * Units.sw }
                    DebugButton {
                        text: "-"
                        MouseArea {
                            anchors.fill: parent
                            onPressed: figma.pressOffset(-1)
                            onReleased: figma.releaseOffset()
                            onCanceled: figma.releaseOffset()
                        }
                    }
                    DebugButton {
                        text: "+"
                        MouseArea {
                            anchors.fill: parent
                            onPressed: figma.pressOffset(1)
                            onReleased: figma.releaseOffset()
                            onCanceled: figma.releaseOffset()
                        }
                    }
                    DebugSlider {
                        width: panelColumn.width - 360 * Units.sw
                        from: figma.minOffset
                        to: figma.maxOffset
                        value: figma.topOffset
                        onMoved: function (value) { figma.topOffset = value }
                    }
                }
                Row {
                    spacing: 10 * Units.sw
                    Text { textFormat: Text.PlainText; text: "alpha " + figma.opacityText; color: DebugStyle.text; font.pixelSize: 13 * Units.sf; width: 140 * Units.sw }
                    DebugSlider {
                        width: panelColumn.width - 160 * Units.sw
                        from: 0
                        to: 1
                        stepSize: 0.01
                        value: figma.opacity
                        onMoved: function (value) { figma.opacity = value }
                    }
                }
            }
        }
    }

    Loader {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 8 * Units.sw
        active: figma.enabled && !figma.expanded
        sourceComponent: WidgetAppIcon {
            size: 32 * Units.sw
            asset: "assets/icons/arrow_up.32.svg"
            color: DebugStyle.figmaPanel
            onTapped: figma.expanded = true
        }
    }
}
