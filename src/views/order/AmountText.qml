import QtQuick
import GuestDisplay

// A figure on one line, as wide as it is at its font's size, never wider than `room`: when
// wider it is drawn smaller (down to a floor), and only then cut. The width comes from the
// font's metrics, never from the fitted text, so a fit made in a narrow moment (a window
// without its size yet) cannot hold the figure small once there is room again.
Text {
    id: amount
    objectName: "AmountText"

    property real room: naturalWidth
    readonly property real naturalWidth: Math.ceil(metrics.advanceWidth)
    // A line of the font at its size, whatever the fit draws.
    readonly property real naturalHeight: Math.ceil(metrics.height)

    width: Math.max(0, Math.min(naturalWidth, room))
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignRight
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: Math.max(Units.minimumTextSize, Math.round(font.pixelSize * 0.6))
    elide: Text.ElideRight
    maximumLineCount: 1

    TextMetrics {
        id: metrics
        font: amount.font
        text: amount.text
    }
}
