import QtQuick
import GuestDisplay

// A full-window page of the service tools: it slides in from the right and takes every
// touch; `pageColor` colours its background.
Rectangle {
    id: page
    property color pageColor: Looks.debug.page
    color: page.pageColor
    clip: true
    x: page.entered ? 0 : page.width
    property bool entered: false
    Behavior on x { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
    Component.onCompleted: page.entered = true

    // Touches stay on the page.
    MouseArea { anchors.fill: parent }
}
