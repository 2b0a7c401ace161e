import QtQuick
import GuestDisplay

// A number that counts from its previous target to a new one over `duration` with an ease
// curve. The first value shows at once; at rest the counter shows the exact text prepared
// by the view model, between two targets the rounded intermediate value.
Item {
    id: counter
    objectName: "WidgetAnimatedCounter"

    property real target: 0
    property string exactText: ""
    property string prefix: ""
    property string suffix: ""
    property string separator: "\u00A0"
    property int decimals: 0
    property int duration: 2000
    property alias font: label.font
    property alias color: label.color
    // Shrinks the text to the counter's width when it would not fit.
    property bool fitWidth: false

    property real shown: 0
    property real lastTarget: 0
    property bool started: false

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        objectName: "counterText"
        anchors.fill: parent
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: counter.fitWidth ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: 8
        text: counter.prefix + (animation.running ? CounterText.format(counter.shown, counter.decimals, counter.separator)
                                                  : counter.exactText) + counter.suffix
    }

    NumberAnimation {
        id: animation
        target: counter
        property: "shown"
        duration: counter.duration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1.0, 1.0]
    }

    onTargetChanged: {
        if (!started || target === lastTarget)
            return
        animation.stop()
        animation.from = lastTarget
        animation.to = target
        lastTarget = target
        animation.start()
    }

    Component.onCompleted: {
        shown = target
        lastTarget = target
        started = true
    }
}
