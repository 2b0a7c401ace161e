import QtQuick
import GuestDisplay

// A labelled text field of the service screens. `secret` hides the text as it is typed;
// `maxLines` above 1 lets it wrap up to that many lines. Every change reports edited().
Column {
    id: field
    property string label
    property string text
    property bool secret: false
    property int maxLines: 1
    property int inputHints: Qt.ImhNone
    signal edited(string text)

    spacing: 4 * Units.sh

    Text {
        textFormat: Text.PlainText
        text: field.label
        color: Looks.debug.dimText
        font.pixelSize: 13 * Units.sf
        width: field.width
        wrapMode: Text.Wrap
    }
    Rectangle {
        width: field.width
        height: (field.maxLines > 1 ? Math.min(Math.max(editor.contentHeight, oneLine.contentHeight), oneLine.contentHeight * field.maxLines)
                                    : oneLine.contentHeight) + 16 * Units.sh
        color: Looks.debug.field
        radius: 4 * Units.sw
        clip: true

        TextInput {
            id: oneLine
            visible: field.maxLines <= 1
            anchors.fill: parent
            anchors.margins: 8 * Units.sw
            verticalAlignment: TextInput.AlignVCenter
            color: Looks.debug.text
            font.pixelSize: 16 * Units.sf
            echoMode: field.secret ? TextInput.Password : TextInput.Normal
            inputMethodHints: field.inputHints
            text: field.text
            onTextEdited: field.edited(oneLine.text)
        }
        TextEdit {
            id: editor
            visible: field.maxLines > 1
            anchors.fill: parent
            anchors.margins: 8 * Units.sw
            color: Looks.debug.text
            font.pixelSize: 16 * Units.sf
            wrapMode: TextEdit.WrapAnywhere
            textFormat: TextEdit.PlainText
            text: field.text
            onTextChanged: if (editor.activeFocus) field.edited(editor.text)
        }
    }
}
