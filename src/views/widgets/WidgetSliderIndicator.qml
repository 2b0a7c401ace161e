pragma ComponentBehavior: Bound
import QtQuick
import GuestDisplay

// The slide indicator: dots for two to five slides, an "i / n" badge for more.
Item {
    id: indicator
    objectName: "WidgetSliderIndicator"

    property alias count: slides.count
    property alias currentIndex: slides.currentIndex

    implicitWidth: slides.showDots ? dots.width : (slides.showBadge ? badge.width : 0)
    implicitHeight: slides.showDots ? dots.height : (slides.showBadge ? badge.height : 0)

    SliderIndicatorViewModel {
        id: slides
    }

    Rectangle {
        id: dots
        visible: slides.showDots
        width: dotRow.width + 10
        height: dotRow.height + 10
        radius: Looks.slider.dotsRadius
        color: Looks.slider.background
        Row {
            id: dotRow
            anchors.centerIn: parent
            spacing: 5
            Repeater {
                model: dots.visible ? indicator.count : 0
                delegate: Item {
                    id: dot
                    required property int index
                    readonly property bool current: index === indicator.currentIndex
                    width: 10
                    height: 10
                    Rectangle {
                        anchors.centerIn: parent
                        width: dot.current ? 10 : Looks.slider.otherDotSize
                        height: width
                        radius: Looks.slider.roundDots ? width / 2 : 0
                        color: dot.current ? Looks.slider.currentDot : Looks.slider.otherDot
                        border.width: dot.current ? 0 : Looks.slider.otherDotBorder
                        border.color: Looks.slider.otherDotBorderColor
                    }
                }
            }
        }
    }

    Rectangle {
        id: badge
        visible: slides.showBadge
        // The pill grows with a long count ("12 / 325").
        width: Math.max(50, badgeLabel.implicitWidth + 16)
        height: 20
        radius: 12
        color: Looks.slider.background
        Text {
            id: badgeLabel
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: slides.badgeText
            font: Looks.slider.badgeStyle
            color: Looks.slider.badgeText
        }
    }
}
