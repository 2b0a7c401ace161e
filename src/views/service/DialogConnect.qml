import QtQuick
import GuestDisplay

// The pairing dialog: title, message, the code field with its error line under it ("wrong
// code", or the countdown of a lockout) and the button. The field has the keyboard focus
// when the dialog opens; Enter presses the button.
FocusScope {
    id: root
    objectName: "DialogConnect"

    property GeneralDialogModel dialog
    // Takes the keyboard whenever its dialog frame has it.
    focus: true
    readonly property color textColor: Looks.dialog.text

    implicitWidth: 350 * Units.sw
    implicitHeight: column.implicitHeight

    ConnectViewModel {
        id: connect
        services: ViewServices
        dialog: root.dialog
    }
    Connections {
        target: root.dialog
        function onAcceptRequested() { connect.accept() }
    }

    Column {
        id: column
        width: parent.width

        Item {
            width: parent.width
            height: Math.max(70 * Units.sh, title.y + title.height)
            Text {
                id: title
                objectName: "DialogConnect_title"
                textFormat: Text.PlainText
                width: parent.width
                y: Math.max(0, 31 * Units.sh - baselineOffset)
                text: connect.title
                font: Looks.dialog.titleFont
                color: root.textColor
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 8
                elide: Text.ElideRight
            }
        }

        Item { width: 1; height: 10 * Units.sh }
        Item {
            width: parent.width
            height: Math.max(40 * Units.sh, message.implicitHeight)
            Text {
                id: message
                objectName: "DialogConnect_message"
                textFormat: Text.PlainText
                anchors.centerIn: parent
                width: parent.width
                text: connect.message
                font: Looks.dialog.messageFont
                color: root.textColor
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }

        Item { width: 1; height: 25 * Units.sh }
        WidgetAppField {
            id: field
            objectName: "DialogConnect_field"
            width: parent.width
            hint: connect.hint
            isError: connect.isCodeError
            onEdited: function (text) { connect.code = text }
            Component.onCompleted: {
                field.input.maximumLength = connect.maxCodeLength
                field.input.inputMethodHints = Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                field.input.focus = true
            }
        }
        Binding {
            target: field.input
            property: "readOnly"
            value: root.dialog !== null && !root.dialog.acceptsKeys
        }
        Item {
            width: parent.width
            height: Math.max(errorLine.implicitHeight + 4 * Units.sh, 20 * Units.sh)
            Text {
                id: errorLine
                objectName: "DialogConnect_error"
                anchors.top: parent.top
                anchors.topMargin: 4 * Units.sh
                width: parent.width
                visible: text !== ""
                text: connect.errorText
                textFormat: Text.PlainText
                font: Looks.dialog.errorLineFont
                color: field.errorColor
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }

        Item { width: 1; height: 20 * Units.sh }
        WidgetAppButton {
            objectName: "DialogConnect_button"
            width: parent.width
            height: 50 * Units.sh
            text: connect.buttonText
            isEnabled: connect.buttonEnabled
            action: function () { connect.accept() }
        }
    }
}
