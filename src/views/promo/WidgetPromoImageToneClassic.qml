import QtQuick
import GuestDisplay

// The classic design's tone over a promotion picture: a flat veil and a gradient rising
// from the bottom.
Item {
    objectName: "WidgetPromoImageToneClassic"

    // Only the classic preset has these colours.
    readonly property color baseColor: !Design.isClassic ? "transparent"
                                       : (Design.isDark ? Design.colorPlain000000 : Design.colorBasicF8F8F8)
    readonly property color gradientColor: !Design.isClassic ? "transparent"
                                           : (Design.isDark ? Design.colorBasic080808 : Design.colorBasicF8F8F8)

    Rectangle {
        anchors.fill: parent
        color: parent.baseColor
        opacity: 0.3
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.alpha(gradientColor, 0) }
            GradientStop { position: 1.0; color: Qt.alpha(gradientColor, 0.6) }
        }
    }
}
