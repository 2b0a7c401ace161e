import QtQuick
import GuestDisplay

// A flat button of the service screens; `highlighted` paints it red.
Rectangle {
    id: button
    property string text
    property bool highlighted: false
    property color fill: Looks.debug.button
    signal tapped()
    signal longPressed()

    implicitWidth: label.implicitWidth + 32 * Units.sw
    implicitHeight: 44 * Units.sh
    radius: 6 * Units.sw
    color: button.highlighted ? Looks.debug.red : button.fill

    Text {
        id: label
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: button.text
        color: Looks.debug.text
        font.pixelSize: 16 * Units.sf
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.tapped()
        onPressAndHold: button.longPressed()
    }
}
