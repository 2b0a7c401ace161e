import QtQuick
import GuestDisplay

// Everything the DialogHost holds, over every screen: the open dialogs (bottom first), the
// progress overlay above them and the notices on top. Escape is the back request.
Item {
    id: layer
    objectName: "DialogLayer"

    property DialogHost host

    Repeater {
        model: layer.host ? layer.host.dialogs : null
        delegate: WidgetGeneralDialog {
            required property GeneralDialogModel dialog
            width: layer.width
            height: layer.height
            content: layer.contentFor(dialog.contentName)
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
        shown: layer.host !== null && layer.host.progressShown
    }

    ToolsFlushbar {
        anchors.fill: parent
        host: layer.host
    }

    Shortcut {
        sequences: [StandardKey.Cancel, "Back"]
        context: Qt.WindowShortcut
        onActivated: if (layer.host) layer.host.backRequest()
    }
}
