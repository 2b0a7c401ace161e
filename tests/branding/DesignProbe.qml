import QtQuick
import GuestDisplay 1.0

Rectangle {
    width: 480; height: 200
    color: Design.configSwitch(Design.colorBasicF8F8F8, Design.colorBasicF8F8F8, Design.colorBasicF0F0F0)
    property color title: Design.configSwitch(Design.colorGeneralFF1E1E, Design.colorGeneralD1B155, Design.colorGeneralFF6060)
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
            font: Design.configSwitch(Design.styleName40, Design.styleName50, Design.styleName42)
            color: Design.configSwitch(Design.color101010, Design.colorBasic080808, Design.colorBasic202020)
        }
    }
    Text {
        y: 100; x: 20
        text: "3 " + Design.pluralBonus(3) + ", 21 " + Design.pluralBonus(21)
        font: Design.styleMedium20
        color: Design.configSwitch(Design.colorDark606060, Design.colorDark808080, Design.colorDark583030)
    }
}
