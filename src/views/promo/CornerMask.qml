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
        const ctx = mask.getContext("2d");
        ctx.reset();
        if (mask.radius <= 0 || mask.width <= 0 || mask.height <= 0)
            return;
        const r = Math.min(mask.radius, mask.width / 2, mask.height / 2);
        ctx.fillStyle = mask.color;
        ctx.fillRule = Qt.OddEvenFill;
        ctx.beginPath();
        ctx.rect(0, 0, mask.width, mask.height);
        ctx.roundedRect(0, 0, mask.width, mask.height, r, r);
        ctx.fill();
    }
}
