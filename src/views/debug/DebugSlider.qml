import QtQuick
import GuestDisplay

// A plain horizontal slider: dragging or tapping the track reports moved(value), stepped
// by stepSize when it is above 0.
Item {
    id: slider
    property real from: 0
    property real to: 1
    property real value: 0
    property real stepSize: 0
    signal moved(real value)

    implicitHeight: 32 * Units.sh

    function valueAt(x: real): real {
        const fraction = Math.max(0, Math.min(1, x / slider.width))
        let v = slider.from + fraction * (slider.to - slider.from)
        if (slider.stepSize > 0) v = Math.round(v / slider.stepSize) * slider.stepSize
        return v
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 4 * Units.sh
        color: Looks.debug.button
    }
    Rectangle {
        width: 20 * Units.sw
        height: width
        radius: width / 2
        anchors.verticalCenter: parent.verticalCenter
        x: (slider.to > slider.from ? (slider.value - slider.from) / (slider.to - slider.from) : 0) * (slider.width - width)
        color: Looks.debug.text
    }
    MouseArea {
        anchors.fill: parent
        onPressed: function (mouse) { slider.moved(slider.valueAt(mouse.x)) }
        onPositionChanged: function (mouse) { if (pressed) slider.moved(slider.valueAt(mouse.x)) }
    }
}
