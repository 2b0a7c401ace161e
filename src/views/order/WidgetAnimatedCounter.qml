import QtQuick
import GuestDisplay

// A number that counts from its previous target to a new one over `duration` with an ease
// curve. The first value shows at once; at rest the counter shows the exact text prepared
// by the view model, between two targets the rounded intermediate value.
Text {
    id: counter
    objectName: "WidgetAnimatedCounter"

    property real target: 0
    property string exactText: ""
    property string prefix: ""
    property string suffix: ""
    property string separator: "\u00A0"
    property int decimals: 0
    property int duration: 2000

    property real shown: 0
    property real lastTarget: 0
    property bool started: false

    text: prefix + (animation.running ? CounterText.format(shown, decimals, separator) : exactText) + suffix

    NumberAnimation {
        id: animation
        target: counter
        property: "shown"
        duration: counter.duration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.25, 0.1, 0.25, 1.0, 1.0, 1.0]
    }

    onTargetChanged: {
        if (!started)
            return
        if (target === lastTarget)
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
