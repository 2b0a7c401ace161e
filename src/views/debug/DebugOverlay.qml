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

    Loader {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 4 * Units.sw
        anchors.bottomMargin: 4 * Units.sh
        active: overlayModel.iconShown
        sourceComponent: Rectangle {
            id: icon
            objectName: "DebugOverlay_icon"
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
                        overlayModel.dragStarted()
                }
                onClicked: overlayModel.tap()
                onPressAndHold: overlayModel.longPress()
            }
        }
    }

    Loader {
        anchors.fill: parent
        active: overlayModel.dataViewer !== null
        sourceComponent: ScreenDebugData {
            viewer: overlayModel.dataViewer
            onClosed: overlayModel.closeDataViewer()
        }
    }
}
