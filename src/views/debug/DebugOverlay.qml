import QtQuick
import GuestDisplay

// Wraps a view with the debug icon (bottom-right, while the debug tools were enabled when
// the overlay was built). Tap: the data viewer with the view's payload; long press: the
// service screen; dragging the icon hides it for as long as the overlay lives. The icon and
// the viewer exist only while they show: with the tools off the overlay is one empty item.
Item {
    id: overlay
    objectName: "DebugOverlay"

    default property alias content: holder.data
    property alias payloadName: overlayModel.payloadName
    property alias model: overlayModel

    DebugOverlayViewModel {
        id: overlayModel
        services: ViewServices
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    // The icon and the viewer are loaded by file with their model: this Qt's Loader cannot
    // create an inline component bound to this file once the overlay sits inside a dialog's.
    Loader {
        id: iconLoader
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 4 * Units.sw
        anchors.bottomMargin: 4 * Units.sh
        readonly property bool shown: overlayModel.iconShown
        onShownChanged: iconLoader.load()
        Component.onCompleted: iconLoader.load()
        function load() {
            if (iconLoader.shown) iconLoader.setSource("DebugOverlayIcon.qml", { model: overlayModel })
            else iconLoader.source = ""
        }
    }

    Loader {
        id: viewerLoader
        anchors.fill: parent
        readonly property DebugDataViewModel viewer: overlayModel.dataViewer
        onViewerChanged: viewerLoader.load()
        Component.onCompleted: viewerLoader.load()
        function load() {
            if (viewerLoader.viewer) viewerLoader.setSource("ScreenDebugData.qml", { viewer: viewerLoader.viewer })
            else viewerLoader.source = ""
        }
    }
    Connections {
        target: viewerLoader.item
        ignoreUnknownSignals: true
        function onClosed() { overlayModel.closeDataViewer() }
    }
}
