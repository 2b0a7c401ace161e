import QtQuick
import GuestDisplay 1.0

Rectangle {
    width: 480; height: 200
    color: Looks.screen.surround
    property color title: Looks.payment.accent
    property string preset: Design.preset
    // Values that never change: only the preset decides.
    property string branch: Design.isClassic ? "classic" : Design.isModern ? "modern" : "basic"
    Rectangle {
        width: parent.width; height: 80
        color: parent.title
        Text {
            anchors.fill: parent; anchors.margins: 20
            verticalAlignment: Text.AlignVCenter
            text: Design.text("orderTitle") + " 42"
            font: Looks.guest.nameStyle
            color: Looks.dialog.text
        }
    }
    Text {
        y: 100; x: 20
        text: "3 " + Design.pluralBonus(3) + ", 21 " + Design.pluralBonus(21)
        font: Design.styleMedium20
        color: Design.colorDark606060
    }
}
