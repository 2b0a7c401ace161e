import QtQuick
import GuestDisplay

// Press feedback around a control: a tap shrinks the content to 95 % over 100 ms, grows it
// back and then reports the tap, so the action starts about 100 ms after the finger.
Item {
    id: haptic
    default property alias content: holder.data
    signal tapped()
    signal pressed()
    signal released()

    Item {
        id: holder
        anchors.fill: parent
        transformOrigin: Item.Center
    }

    SequentialAnimation {
        id: feedback
        NumberAnimation { target: holder; property: "scale"; to: 0.95; duration: 100; easing.type: Easing.OutQuad }
        ScriptAction {
            script: {
                grow.restart()
                haptic.tapped()
            }
        }
    }
    NumberAnimation { id: grow; target: holder; property: "scale"; to: 1; duration: 100; easing.type: Easing.OutQuad }

    MouseArea {
        anchors.fill: parent
        onPressed: haptic.pressed()
        onReleased: haptic.released()
        onClicked: feedback.restart()
    }
}
