pragma ComponentBehavior: Bound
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

    color: Looks.controls.preloaderTone
    opacity: shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 500 } }

    // Its content exists from the first step of the fade in to the last of the fade out.
    Repeater {
        model: overlay.visible ? 1 : 0
        delegate: Item {
            objectName: "ToolsProgressIndicator_content"
            anchors.fill: parent

            MouseArea {
                anchors.fill: parent
                enabled: overlay.shown
                hoverEnabled: true
            }

            WidgetAppProgressIndicator {
                anchors.centerIn: parent
            }
        }
    }
}
