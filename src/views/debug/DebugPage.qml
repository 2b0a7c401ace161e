import QtQuick
import GuestDisplay

// A full-window page of the service tools: it slides in from the right and takes every
// touch; `pageColor` colours its background.
Rectangle {
    id: page
    property color pageColor: DebugStyle.page
    color: pageColor
    clip: true
    x: entered ? 0 : width
    property bool entered: false
    Behavior on x { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
    Component.onCompleted: entered = true

    // Touches stay on the page.
    MouseArea { anchors.fill: parent }
}
