pragma ComponentBehavior: Bound
import QtQuick
import GuestDisplay

// Everything the DialogHost holds, over every screen: the open dialogs (bottom first), the
// progress overlay above them and the notices on top. The topmost dialog has the keyboard
// focus; Enter presses its default button and Escape is the back request. A held key's
// repeats press nothing.
Item {
    id: dialogLayer

    property DialogHost host

    Repeater {
        id: frames
        model: dialogLayer.host ? dialogLayer.host.dialogs : null
        // Dialogs open in the dialog frame; the service screen is a full page.
        delegate: Loader {
            id: frame
            required property GeneralDialogModel dialog
            readonly property bool isServicePage: frame.dialog.contentName === "ScreenDebug"
            width: dialogLayer.width
            height: dialogLayer.height
            // The service page fades out here; the dialog frame fades itself.
            opacity: frame.isServicePage && frame.dialog.closing ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 200 } }
            // Loaded by file: this Qt's Loader cannot create a component bound to this delegate.
            Component.onCompleted: frame.setSource(frame.isServicePage ? "../debug/ScreenDebug.qml" : "WidgetGeneralDialog.qml",
                                                   { dialog: frame.dialog })
            onLoaded: dialogLayer.focusTop()

            Connections {
                target: frame.dialog
                function onClosingChanged() { dialogLayer.focusTop() }
            }
        }
        onItemAdded: dialogLayer.focusTop()
    }

    // A dialog opened before the window had the keyboard (the pairing dialog at start-up)
    // gets it as soon as the window does.
    Connections {
        target: dialogLayer.Window.window
        function onActiveChanged() { if (dialogLayer.Window.window.active) dialogLayer.focusTop() }
    }

    // The keyboard goes to the topmost dialog that is not closing.
    function focusTop() {
        for (let i = frames.count - 1; i >= 0; --i) {
            const frame = frames.itemAt(i)
            if (frame && frame.dialog && !frame.dialog.closing && frame.item) {
                frame.item.forceActiveFocus()
                return
            }
        }
    }

    ToolsProgressIndicator {
        anchors.fill: parent
        shown: dialogLayer.host !== null && dialogLayer.host.progressShown
    }

    ToolsFlushbar {
        anchors.fill: parent
        host: dialogLayer.host
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        context: Qt.WindowShortcut
        autoRepeat: false
        enabled: dialogLayer.host !== null && dialogLayer.host.dialogs.count > 0
        onActivated: dialogLayer.host.acceptRequest()
    }

    Shortcut {
        sequences: ["Escape", "Back"]
        context: Qt.WindowShortcut
        autoRepeat: false
        onActivated: if (dialogLayer.host) dialogLayer.host.backRequest()
    }
}
