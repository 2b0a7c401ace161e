import QtQuick
import GuestDisplay

// The mockup overlay around the pages: switched off it shows the content unchanged;
// switched on, the Figma frame lies over the content (430 units wide, centred at the top,
// shifted by the top offset, at the chosen opacity, letting every touch through) and a red
// control panel sits below the content. The panel and the buttons are made only while they
// show, loaded by file with the view model: this Qt's Loader cannot create an inline component
// bound to this file once the overlay sits inside a dialog's.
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

    // With the overlay off the frame is an image without a source: nothing is read or decoded.
    Image {
        anchors.horizontalCenter: holder.horizontalCenter
        y: figma.topOffset
        enabled: false
        visible: figma.enabled && figma.hasImage
        source: visible ? figma.image : ""
        width: 430 * Units.sw
        fillMode: Image.PreserveAspectFit
        opacity: figma.opacity
    }

    Loader {
        id: panelLoader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        readonly property bool shown: figma.enabled && figma.expanded
        onShownChanged: panelLoader.load()
        Component.onCompleted: panelLoader.load()
        function load() {
            if (panelLoader.shown) panelLoader.setSource("WidgetToolsFigmaPanel.qml", { figma: figma })
            else panelLoader.source = ""
        }
    }

    Loader {
        id: expandLoader
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 8 * Units.sw
        readonly property bool shown: figma.enabled && !figma.expanded
        onShownChanged: expandLoader.load()
        Component.onCompleted: expandLoader.load()
        function load() {
            if (expandLoader.shown)
                expandLoader.setSource("../widgets/designed/WidgetAppIcon.qml",
                                       { size: 32 * Units.sw, asset: "assets/icons/arrow_up.32.svg", color: Looks.debug.figmaPanel })
            else expandLoader.source = ""
        }
    }
    Connections {
        target: expandLoader.item
        ignoreUnknownSignals: true
        function onTapped() { figma.expanded = true }
    }
}
