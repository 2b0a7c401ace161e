import QtQuick
import GuestDisplay

// A spinning arc in the accent colour while the order is being paid.
Item {
    id: busy
    property color color: "transparent"

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(busy.width, busy.height) * 0.8
        height: width
        radius: width / 2
        color: "transparent"
        border.width: Math.max(2, width / 10)
        border.color: busy.color
        opacity: 0.3
    }
    Rectangle {
        id: dot
        width: Math.max(4, Math.min(busy.width, busy.height) / 8)
        height: width
        radius: width / 2
        color: busy.color
        x: busy.width / 2 - width / 2
        y: busy.height * 0.1 - height / 2 + Math.max(2, Math.min(busy.width, busy.height) * 0.8 / 10) / 2
        transformOrigin: Item.Center
    }
    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
        running: busy.visible
    }
}
