import QtQuick
import GuestDisplay

// The debug icon of an overlay: a tap opens the data viewer, a long press the service
// screen, and dragging it away hides it; all go to the overlay's view model.
Rectangle {
    id: icon
    objectName: "DebugOverlay_icon"

    required property DebugOverlayViewModel model

    width: 32 * Units.sw
    height: width
    radius: width / 2
    opacity: 0.6
    color: Looks.debug.iconFill

    TintedIcon {
        anchors.fill: parent
        anchors.margins: 4 * Units.sw
        asset: "assets/icons/bug.32.svg"
        color: Looks.debug.iconTint
    }
    MouseArea {
        id: iconArea
        anchors.fill: parent
        property point pressedAt
        onPressed: function (mouse) { iconArea.pressedAt = Qt.point(mouse.x, mouse.y) }
        onPositionChanged: function (mouse) {
            if (Math.abs(mouse.x - iconArea.pressedAt.x) > 8 || Math.abs(mouse.y - iconArea.pressedAt.y) > 8)
                icon.model.dragStarted()
        }
        onClicked: icon.model.tap()
        onPressAndHold: icon.model.longPress()
    }
}
