import QtQuick
import QtQuick.Window

Window {
    id: root
    visible: true
    visibility: Window.FullScreen
    width: 1024
    height: 768
    color: "#F8F8F8"
    title: "Guest Display"

    ScreenHome {
        anchors.fill: parent
    }
}
