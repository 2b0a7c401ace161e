import QtQuick
import QtQuick.Window
import GuestDisplay

Window {
    id: root
    visible: true
    visibility: Window.FullScreen
    width: 1024
    height: 768
    color: Looks.screen.background
    title: "Guest Display"

    function rescale() {
        Units.update(root.width, root.height, Screen.devicePixelRatio)
        Design.setFontScale(Units.sf)
    }
    onWidthChanged: root.rescale()
    onHeightChanged: root.rescale()
    Component.onCompleted: root.rescale()

    // Dialogs, the progress overlay and the notices over every screen.
    DialogHost {
        id: dialogHost
        services: ViewServices
    }

    // The design-mockup overlay around everything shown.
    WidgetToolsFigma {
        anchors.fill: parent

        ScreenHome {
            anchors.fill: parent
        }
        DialogLayer {
            anchors.fill: parent
            host: dialogHost
        }
    }
}
