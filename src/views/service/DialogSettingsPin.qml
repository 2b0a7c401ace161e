pragma ComponentBehavior: Bound
import QtQuick
import GuestDisplay

// The settings PIN dialog: a hidden field takes the digits (it has the keyboard focus, so
// a keyboard types straight into it); four cells show a dot per typed digit, never the
// digit, over four underline segments that mark the next position. Enter presses the
// button. Sizes are plain pixels, as the PIN pad is drawn the same on every screen.
FocusScope {
    id: root
    objectName: "DialogSettingsPin"

    property GeneralDialogModel dialog
    // Takes the keyboard whenever its dialog frame has it.
    focus: true
    readonly property color textColor: Looks.dialog.text
    readonly property color pendingColor: Looks.dialog.pinPending

    implicitWidth: 350
    implicitHeight: column.implicitHeight

    SettingsPinViewModel {
        id: pin
        services: ViewServices
        dialog: root.dialog
        onInputChanged: if (hidden.text !== pin.input) hidden.text = pin.input
        // Back in front from anything but a passing inactive state (another window took
        // the screen): the hidden field takes the keyboard again.
        onRefocusRequested: refocus.restart()
    }
    Connections {
        target: root.dialog
        function onAcceptRequested() { pin.accept() }
    }

    Timer {
        id: refocus
        interval: 10
        onTriggered: hidden.forceActiveFocus()
    }

    // Bottom layer: the field itself, invisible; the password echo keeps the digits off
    // the screen even if it were drawn.
    TextInput {
        id: hidden
        objectName: "code_input"
        y: 120
        width: 150
        anchors.horizontalCenter: parent.horizontalCenter
        opacity: 0
        focus: true
        readOnly: root.dialog !== null && !root.dialog.acceptsKeys
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoPredictiveText
        maximumLength: 4
        selectByMouse: false
        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,4}/ }
        onTextEdited: {
            const kept = pin.setInput(text)
            if (kept !== text) text = kept
        }
    }

    Column {
        id: column
        width: parent.width

        Text {
            objectName: "DialogSettingsPin_title"
            textFormat: Text.PlainText
            width: parent.width
            leftPadding: 32
            rightPadding: 32
            text: pin.title
            font: Looks.dialog.titleFont
            color: root.textColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 8
            elide: Text.ElideRight
        }

        Item { width: 1; height: 20 }
        Item {
            id: codeArea
            objectName: "DialogSettingsPin_code"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150
            height: codeColumn.implicitHeight

            Column {
                id: codeColumn
                width: parent.width

                Text {
                    objectName: "DialogSettingsPin_error"
                    textFormat: Text.PlainText
                    width: parent.width
                    horizontalAlignment: Text.AlignRight
                    wrapMode: Text.Wrap
                    text: pin.errorText
                    font: Looks.dialog.errorLineFont
                    color: Looks.dialog.pinError
                }
                Item { width: 1; height: 10 }
                Row {
                    spacing: 10
                    Repeater {
                        model: 4
                        Item {
                            id: cell
                            required property int index
                            objectName: "DialogSettingsPin_cell"
                            width: 30
                            height: 60
                            Rectangle {
                                objectName: "DialogSettingsPin_dot"
                                anchors.centerIn: parent
                                width: 16
                                height: 16
                                radius: 8
                                color: root.textColor
                                visible: cell.index < pin.digitCount
                            }
                        }
                    }
                }
                Item { width: 1; height: 20 }
                Row {
                    spacing: 10
                    Repeater {
                        model: 4
                        Rectangle {
                            id: segment
                            required property int index
                            width: 30
                            height: 1
                            color: segment.index < pin.digitCount ? root.textColor
                                 : segment.index === pin.digitCount ? Looks.controls.primaryBackground
                                 : root.pendingColor
                        }
                    }
                }
            }

            // A tap brings the keyboard back to the hidden field.
            MouseArea {
                anchors.fill: parent
                onClicked: hidden.forceActiveFocus()
            }
        }

        Item { width: 1; height: 40 }
        WidgetAppButton {
            objectName: "DialogSettingsPin_button"
            width: parent.width
            height: 60
            text: pin.buttonText
            isEnabled: true
            action: function () { pin.accept() }
        }
    }
}
