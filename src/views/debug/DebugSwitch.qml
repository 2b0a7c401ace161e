import QtQuick
import GuestDisplay

// A labelled on/off switch; a tap reports the wanted value, the owner sets `checked`.
Item {
    id: control
    property string text
    property bool checked: false
    signal toggled(bool value)

    implicitWidth: 400 * Units.sw
    implicitHeight: 48 * Units.sh

    Text {
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.right: track.left
        anchors.rightMargin: 12 * Units.sw
        anchors.verticalCenter: parent.verticalCenter
        text: control.text
        color: Looks.debug.text
        font.pixelSize: 16 * Units.sf
        wrapMode: Text.Wrap
    }
    Rectangle {
        id: track
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 52 * Units.sw
        height: 28 * Units.sh
        radius: height / 2
        color: control.checked ? Looks.debug.green : Looks.debug.button
        Rectangle {
            width: parent.height - 6 * Units.sh
            height: width
            radius: width / 2
            anchors.verticalCenter: parent.verticalCenter
            x: control.checked ? parent.width - width - 3 * Units.sh : 3 * Units.sh
            color: Looks.debug.text
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: control.toggled(!control.checked)
    }
}
