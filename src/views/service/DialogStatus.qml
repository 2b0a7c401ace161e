import QtQuick
import GuestDisplay

// The status dialog: "connected to terminal", the terminal number and restaurant, and the
// button that unpairs. That button is destructive: Enter does not press it.
FocusScope {
    id: root
    objectName: "DialogStatus"

    property GeneralDialogModel dialog
    // Takes the keyboard whenever its dialog frame has it.
    focus: true
    readonly property color textColor: Looks.dialog.text

    implicitWidth: Math.max(300 * Units.sw, Math.min(title.implicitWidth, 460 * Units.sw), button.implicitWidth)
    implicitHeight: column.implicitHeight

    StatusViewModel {
        id: status
        services: ViewServices
        dialog: root.dialog
    }

    Column {
        id: column
        width: parent.width

        Text {
            id: title
            objectName: "DialogStatus_title"
            textFormat: Text.PlainText
            width: parent.width
            text: status.title
            font: Looks.dialog.titleFont
            color: root.textColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 8
            elide: Text.ElideRight
        }
        Item { width: 1; height: 10 * Units.sh }
        Text {
            objectName: "DialogStatus_message"
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(300 * Units.sw, parent.width)
            text: status.message
            font: Looks.dialog.messageFont
            color: root.textColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Item { width: 1; height: 30 * Units.sh }
        WidgetAppButton {
            id: button
            objectName: "DialogStatus_button"
            width: parent.width
            height: 50 * Units.sh
            text: status.buttonText
            isEnabled: true
            destructive: true
            action: function () { status.accept() }
        }
    }
}
