import QtQuick
import GuestDisplay

// Rounds the corners of what lies below by painting the area outside the rounded box in
// the colour around it (rounded clipping that every scene backend draws).
Canvas {
    id: mask
    property real radius: 0
    property color color: "transparent"

    visible: radius > 0
    onRadiusChanged: requestPaint()
    onColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d");
        ctx.reset();
        if (radius <= 0 || width <= 0 || height <= 0)
            return;
        const r = Math.min(radius, width / 2, height / 2);
        ctx.fillStyle = color;
        ctx.fillRule = Qt.OddEvenFill;
        ctx.beginPath();
        ctx.rect(0, 0, width, height);
        ctx.roundedRect(0, 0, width, height, r, r);
        ctx.fill();
    }
}
