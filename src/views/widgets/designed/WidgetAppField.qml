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
    property color underlineColor: Design.configSwitch(Design.colorBasicD8D8D8, Design.colorBasicD8D8D8, Design.colorBasicD0D0D0)
    property color textColor: Design.configSwitch(Design.color101010, Design.colorBasic080808, Design.colorBasic202020)
    signal edited(string text)

    readonly property color errorColor: Design.configSwitch(Design.colorErrorFF1E1E, Design.colorErrorD15555, Design.colorError7F0000)
    readonly property color focusColor: Design.configSwitch(Design.color101010, Design.colorDark808080, Design.colorDark583030)
    readonly property color labelColor: Design.configSwitch(Design.colorGeneral008D42, Design.colorSecondary625225, Design.colorBasicF0F0F0)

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
        font: Design.configSwitch(Design.styleSmall12, Design.styleSmall12, Design.styleSmall14)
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
            font: Design.styleMedium20
            color: field.textColor
            clip: true
            onTextEdited: field.edited(text)
        }
        Text {
            textFormat: Text.PlainText
            anchors.fill: parent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            visible: input.text === ""
            text: DesignedControls.caps(field.hint)
            font: Design.styleMedium20
            color: Design.configSwitch(Design.colorBasicD8D8D8, Design.colorDark808080, Design.colorBasicD0D0D0)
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
