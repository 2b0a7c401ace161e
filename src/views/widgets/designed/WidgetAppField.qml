import QtQuick
import GuestDisplay

// An underlined single-line input: a right-aligned label above it (shown only when asked for
// and not empty, fading over 400 ms), a centred input without border and its hint, and a
// 1-pixel underline that shows focus and error.
Item {
    id: field
    objectName: "WidgetAppField"

    property string label
    property bool showLabel: false
    property bool isError: false
    property string hint
    property alias text: input.text
    property alias input: input
    property color underlineColor: Looks.controls.fieldUnderline
    property color textColor: Looks.controls.fieldText
    signal edited(string text)

    readonly property color errorColor: Looks.controls.fieldError
    readonly property color focusColor: Looks.controls.fieldFocus
    readonly property color labelColor: Looks.controls.fieldLabel

    implicitWidth: 300 * Units.sw
    implicitHeight: labelText.height + 6 * Units.sh + inputBox.height + 1

    Text {
        id: labelText
        objectName: "WidgetAppField_label"
        textFormat: Text.PlainText
        anchors.right: parent.right
        width: parent.width
        horizontalAlignment: Text.AlignRight
        text: field.label
        font: Looks.controls.fieldLabelFont
        color: field.isError ? field.errorColor : field.labelColor
        opacity: field.showLabel && field.label !== "" ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 400 } }
    }

    Item {
        id: inputBox
        anchors.top: labelText.bottom
        anchors.topMargin: 6 * Units.sh
        width: parent.width
        height: input.implicitHeight + 8 * Units.sh

        TextInput {
            id: input
            anchors.fill: parent
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            font: Looks.controls.fieldFont
            color: field.textColor
            clip: true
            onTextEdited: field.edited(input.text)
        }
        Text {
            textFormat: Text.PlainText
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            visible: input.text === ""
            text: Looks.controls.caps(field.hint)
            font: Looks.controls.fieldFont
            color: Looks.controls.fieldHint
        }
    }

    Rectangle {
        objectName: "WidgetAppField_underline"
        anchors.top: inputBox.bottom
        width: parent.width
        height: 1
        color: field.isError ? field.errorColor : input.activeFocus ? field.focusColor : field.underlineColor
    }
}
