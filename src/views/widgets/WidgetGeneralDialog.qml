import QtQuick
import GuestDisplay

// The modal dialog frame: a dimmed barrier over the screen and a rounded box with the
// content, which scrolls when it is taller than the screen leaves room for. A cancelable
// dialog closes on a barrier tap and on its close icon (both a dismissal). A focus scope:
// the dialog layer gives the topmost frame the keyboard focus, and its content decides
// which of its items takes the keys.
FocusScope {
    id: frame
    objectName: "WidgetGeneralDialog"

    property GeneralDialogModel dialog
    readonly property Item contentItem: loader.item as Item
    readonly property real reservedBottom: 84 * Units.sh
    readonly property real sidePadding: 30 * Units.sw
    readonly property real topPadding: dialog && dialog.cancelable ? (20 + 32 + 8) * Units.sh : 30 * Units.sh
    readonly property real bottomPadding: 30 * Units.sh
    property bool entered: false

    // A closing dialog fades out without taking taps or keys: they belong to the dialog or
    // the screen beneath.
    enabled: !dialog || !dialog.closing
    opacity: entered && dialog && !dialog.closing ? 1 : 0
    Behavior on opacity { NumberAnimation { duration: 200 } }
    Component.onCompleted: entered = true

    Rectangle {
        objectName: "WidgetGeneralDialog_background"
        anchors.fill: parent
        color: Looks.controls.barrier
        MouseArea {
            anchors.fill: parent
            onClicked: if (frame.dialog) frame.dialog.barrierTap()
        }
    }

    Rectangle {
        id: box
        objectName: "WidgetGeneralDialog_box"
        anchors.centerIn: parent
        radius: 20
        color: Looks.dialog.box
        width: Math.min((frame.contentItem ? frame.contentItem.implicitWidth : 0) + 2 * frame.sidePadding, frame.width - 40 * Units.sw)
        height: Math.min((frame.contentItem ? frame.contentItem.implicitHeight : 0) + frame.topPadding + frame.bottomPadding,
                         frame.height - frame.reservedBottom)
        scale: frame.opacity < 1 ? 0.96 + 0.04 * frame.opacity : 1

        // Taps on the box stay in the box.
        MouseArea { anchors.fill: parent }

        Flickable {
            id: scroller
            anchors.fill: parent
            anchors.leftMargin: frame.sidePadding
            anchors.rightMargin: frame.sidePadding
            anchors.topMargin: frame.topPadding
            anchors.bottomMargin: frame.bottomPadding
            contentWidth: width
            contentHeight: loader.height
            clip: contentHeight > height
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds

            Loader {
                id: loader
                focus: true
                width: scroller.width
                height: frame.contentItem ? frame.contentItem.implicitHeight : 0
                sourceComponent: frame.contentFor(frame.dialog ? frame.dialog.contentName : "")
            }
            Binding {
                target: loader.item
                property: "dialog"
                value: frame.dialog
                when: loader.item !== null
            }
        }

        WidgetAppIcon {
            objectName: "WidgetGeneralDialog_Close"
            visible: frame.dialog !== null && frame.dialog.cancelable
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 20 * Units.sh
            anchors.rightMargin: 20 * Units.sw
            size: 32 * Units.sw
            asset: "assets/icons/close.32.svg"
            onTapped: if (frame.dialog) frame.dialog.closeTap()
        }
    }

    // The dialog's named content.
    function contentFor(name: string): Component {
        switch (name) {
        case "WidgetAlert": return alertContent
        case "DialogConnect": return connectContent
        case "DialogSettingsPin": return settingsPinContent
        case "DialogStatus": return statusContent
        }
        return null
    }

    // Each gets the dialog model in its "dialog" property once loaded.
    Component { id: alertContent; WidgetAlert {} }
    Component { id: connectContent; DialogConnect {} }
    Component { id: settingsPinContent; DialogSettingsPin {} }
    Component { id: statusContent; DialogStatus {} }

    // The debug icon over the frame (no payload: a tap shows nothing, a long press opens
    // the service screen).
    DebugOverlay {
        anchors.fill: parent
    }
}
