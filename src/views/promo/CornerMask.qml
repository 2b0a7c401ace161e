pragma ComponentBehavior: Bound

import QtQuick
import GuestDisplay

// Rounds the corners of what lies below by painting the area outside the rounded box in
// the colour around it (rounded clipping that every scene backend draws). Only the four
// corners are painted, each on a canvas of the radius's size, not one the size of the box.
Item {
    id: mask
    property real radius: 0
    property color color: "transparent"

    readonly property real cornerRadius: Math.max(0, Math.min(radius, width / 2, height / 2))
    readonly property real cornerSize: Math.ceil(cornerRadius)

    visible: radius > 0

    component Corner: Canvas {
        id: corner
        // Where this corner's canvas sits in the box.
        required property real cornerX
        required property real cornerY

        x: cornerX
        y: cornerY
        width: mask.cornerSize
        height: mask.cornerSize
        onCornerXChanged: requestPaint()
        onCornerYChanged: requestPaint()
        Connections {
            target: mask
            function onCornerRadiusChanged() { corner.requestPaint() }
            function onColorChanged() { corner.requestPaint() }
        }

        // The same path as over the whole box, seen through this corner.
        onPaint: {
            const ctx = corner.getContext("2d");
            ctx.reset();
            const r = mask.cornerRadius;
            if (r <= 0)
                return;
            ctx.translate(-corner.cornerX, -corner.cornerY);
            ctx.fillStyle = mask.color;
            ctx.fillRule = Qt.OddEvenFill;
            ctx.beginPath();
            ctx.rect(0, 0, mask.width, mask.height);
            ctx.roundedRect(0, 0, mask.width, mask.height, r, r);
            ctx.fill();
        }
    }

    Corner { cornerX: 0; cornerY: 0 }
    Corner { cornerX: Math.floor(mask.width - mask.cornerSize); cornerY: 0 }
    Corner { cornerX: 0; cornerY: Math.floor(mask.height - mask.cornerSize) }
    Corner { cornerX: Math.floor(mask.width - mask.cornerSize); cornerY: Math.floor(mask.height - mask.cornerSize) }
}
