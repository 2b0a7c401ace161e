import QtQuick
import GuestDisplay

// Wraps a view with the debug icon (bottom-right, while the debug tools were enabled when
// the overlay was built). Tap: the data viewer with the view's payload; long press: the
// service screen; dragging the icon hides it for as long as the overlay lives.
Item {
    id: overlay
    objectName: "DebugOverlay"

    default property alias content: holder.data
    property alias payloadName: model.payloadName
    property alias model: model

    DebugOverlayModel { id: model }

    Item {
        id: holder
        anchors.fill: parent
    }

    Rectangle {
        id: icon
        objectName: "DebugOverlay_icon"
        visible: model.iconShown
        width: 32 * Units.sw
        height: width
        radius: width / 2
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 4 * Units.sw
        anchors.bottomMargin: 4 * Units.sh
        opacity: 0.6
        color: Design.configSwitch(Design.colorGeneralFF1E1E, Design.colorGeneralD1B155, Design.colorGeneralFF6060)

        TintedIcon {
            anchors.fill: parent
            anchors.margins: 4 * Units.sw
            asset: "assets/icons/bug.32.svg"
            color: Design.configSwitch(Design.colorBasicF8F8F8, Design.colorBasicF8F8F8, Design.colorBasicF0F0F0)
        }
        MouseArea {
            id: iconArea
            anchors.fill: parent
            property point pressedAt
            onPressed: function (mouse) { pressedAt = Qt.point(mouse.x, mouse.y) }
            onPositionChanged: function (mouse) {
                if (Math.abs(mouse.x - pressedAt.x) > 8 || Math.abs(mouse.y - pressedAt.y) > 8) model.dragStarted()
            }
            onClicked: model.tap()
            onPressAndHold: model.longPress()
        }
    }

    Loader {
        anchors.fill: parent
        active: model.dataViewer !== null
        sourceComponent: ScreenDebugData {
            viewer: model.dataViewer
            onClosed: model.closeDataViewer()
        }
    }
}
