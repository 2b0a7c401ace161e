import QtQuick
import GuestDisplay

// The slide indicator: dots for two to five slides, an "i / n" badge for more.
Item {
    id: indicator
    objectName: "WidgetSliderIndicator"

    property alias count: model.count
    property alias currentIndex: model.currentIndex

    implicitWidth: model.showDots ? dots.width : (model.showBadge ? badge.width : 0)
    implicitHeight: model.showDots ? dots.height : (model.showBadge ? badge.height : 0)

    SliderIndicatorModel {
        id: model
    }

    Rectangle {
        id: dots
        visible: model.showDots
        width: dotRow.width + 10
        height: dotRow.height + 10
        radius: Design.isBasic ? 12 : 0
        color: Design.configSwitch(Design.isDark ? Design.colorBasicF8F8F8 : Design.color101010,
                                   Design.colorBasic080808,
                                   Design.isDark ? Design.colorBasicF0F0F0 : Design.colorPlain000000)
        Row {
            id: dotRow
            anchors.centerIn: parent
            spacing: 5
            Repeater {
                model: dots.visible ? indicator.count : 0
                delegate: Item {
                    width: 10
                    height: 10
                    readonly property bool current: index === indicator.currentIndex
                    Rectangle {
                        anchors.centerIn: parent
                        width: (Design.isModern && !current) ? 6 : 10
                        height: width
                        radius: Design.isClassic ? 0 : width / 2
                        color: current ? Design.configSwitch(Design.colorSecondaryFEC001, Design.colorGeneralD1B155,
                                                             Design.colorSecondaryFFDC60)
                                       : (Design.isClassic ? Qt.alpha(Design.colorBasicD8D8D8, 102 / 255) : "transparent")
                        border.width: current || Design.isClassic ? 0 : Design.configSwitch(1.5, 0, 2)
                        border.color: Design.configSwitch(Design.isDark ? Design.colorLight202020 : Design.colorSecondaryFEC001,
                                                          "transparent",
                                                          Design.isDark ? Design.colorBasic202020 : Design.colorBasicD0D0D0)
                    }
                }
            }
        }
    }

    Rectangle {
        id: badge
        visible: model.showBadge
        // The pill grows with a long count ("12 / 325").
        width: Math.max(50, badgeLabel.implicitWidth + 16)
        height: 20
        radius: 12
        color: Design.configSwitch(Design.isDark ? Design.colorBasicF8F8F8 : Design.color101010,
                                   Design.colorBasic080808,
                                   Design.isDark ? Design.colorBasicF0F0F0 : Design.colorPlain000000)
        Text {
            id: badgeLabel
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: model.badgeText
            font: Design.configSwitch(Design.isDark ? Design.styleSmall14 : Design.styleSmall12,
                                      Design.styleSmall12,
                                      Qt.font({ family: Design.styleSmall14.family, pixelSize: Design.styleSmall14.pixelSize,
                                                weight: Font.Bold }))
            color: Design.configSwitch(Design.isDark ? Design.colorLight202020 : Design.colorPlainFFFFFF,
                                       Design.colorBasicF8F8F8,
                                       Design.isDark ? Design.colorBasic202020 : Design.colorBasicF0F0F0)
        }
    }
}
