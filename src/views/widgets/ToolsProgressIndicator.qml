import QtQuick
import GuestDisplay

// The modal progress overlay: the design's tone over the whole screen with the progress
// indicator in the middle, fading in and out over 500 ms. It takes every tap while shown;
// while it fades out the taps already go to what lies beneath (a question that the finished
// request opened must take the very next tap).
Rectangle {
    id: overlay
    objectName: "ToolsProgressIndicator"

    property bool shown: false

    color: DesignedControls.preloaderTone
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 500 } }

    MouseArea {
        anchors.fill: parent
        enabled: overlay.shown
        hoverEnabled: true
    }

    WidgetAppProgressIndicator {
        anchors.centerIn: parent
        visible: overlay.visible
    }
}
