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
    property string separator: CounterText.separator
    property int decimals: 0
    property int duration: 2000
    property alias font: label.font
    property alias color: label.color
    // Shrinks the text to the counter's width when it would not fit.
    property bool fitWidth: false

    property real shown: 0
    property real lastTarget: 0
    property bool started: false

    // As large as the shown figure at the font's size: the room it is given may be less (then
    // the figure is drawn smaller), but the fit never feeds back into this size.
    implicitWidth: label.naturalWidth
    implicitHeight: label.naturalHeight

    AmountText {
        id: label
        objectName: "counterText"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        room: counter.width
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: counter.fitWidth ? Text.HorizontalFit : Text.FixedSize
        // Drawn smaller down to this floor, and only then cut.
        minimumPixelSize: Math.max(Units.minimumTextSize, Math.round(font.pixelSize * 0.5))
        elide: counter.fitWidth ? Text.ElideRight : Text.ElideNone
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

    // Hidden (the order behind the idle slideshow), the counter has no figure the guest saw:
    // the first target after it shows again appears at once instead of counting from an old
    // order's figure.
    property bool showNextAtOnce: false
    onVisibleChanged: {
        if (!visible) {
            reshown.stop()
            animation.complete()
            showNextAtOnce = true
        } else {
            reshown.restart()
        }
    }
    // Targets set in the same turn as the panel reappears still show at once.
    Timer {
        id: reshown
        interval: 0
        onTriggered: counter.showNextAtOnce = false
    }

    onTargetChanged: {
        if (!started || target === lastTarget)
            return
        animation.stop()
        if (showNextAtOnce || !visible) {
            shown = target
            lastTarget = target
            return
        }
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
