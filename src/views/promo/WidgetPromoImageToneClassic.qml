import QtQuick
import GuestDisplay

// The classic design's tone over a promotion picture: a flat veil and a gradient rising
// from the bottom.
Item {
    id: tone
    objectName: "WidgetPromoImageToneClassic"

    readonly property color baseColor: Looks.promo.toneBase
    readonly property color gradientColor: Looks.promo.toneGradient

    Rectangle {
        anchors.fill: parent
        color: tone.baseColor
        opacity: 0.3
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.alpha(tone.gradientColor, 0) }
            GradientStop { position: 1.0; color: Qt.alpha(tone.gradientColor, 0.6) }
        }
    }
}
