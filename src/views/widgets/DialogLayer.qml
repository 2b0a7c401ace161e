import QtQuick
import GuestDisplay

// Everything the DialogHost holds, over every screen: the open dialogs (bottom first), the
// progress overlay above them and the notices on top. Escape is the back request.
Item {
    id: dialogLayer

    property DialogHost host

    Repeater {
        model: dialogLayer.host ? dialogLayer.host.dialogs : null
        // Dialogs open in the dialog frame; the service screen is a full page.
        delegate: Loader {
            required property GeneralDialogModel dialog
            width: dialogLayer.width
            height: dialogLayer.height
            sourceComponent: dialog.contentName === "ScreenDebug" ? servicePage : dialogFrame

            Component {
                id: dialogFrame
                WidgetGeneralDialog {
                    dialog: parent ? parent.dialog : null
                    content: dialog ? dialogLayer.contentFor(dialog.contentName) : null
                }
            }
            Component {
                id: servicePage
                ScreenDebug {
                    dialog: parent ? parent.dialog : null
                    opacity: dialog && dialog.closing ? 0 : 1
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                }
            }
        }
    }

    function contentFor(name) {
        switch (name) {
        case "WidgetAlert": return alertContent
        case "DialogConnect": return connectContent
        case "DialogSettingsPin": return settingsPinContent
        case "DialogStatus": return statusContent
        }
        return null
    }

    Component { id: alertContent; WidgetAlert {} }
    Component { id: connectContent; DialogConnect {} }
    Component { id: settingsPinContent; DialogSettingsPin {} }
    Component { id: statusContent; DialogStatus {} }

    ToolsProgressIndicator {
        anchors.fill: parent
        shown: dialogLayer.host !== null && dialogLayer.host.progressShown
    }

    ToolsFlushbar {
        anchors.fill: parent
        host: dialogLayer.host
    }

    Shortcut {
        sequences: [StandardKey.Cancel, "Back"]
        context: Qt.WindowShortcut
        onActivated: if (dialogLayer.host) dialogLayer.host.backRequest()
    }
}
