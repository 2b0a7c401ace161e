import QtQuick
import GuestDisplay

// A line of the preset's divider thickness and colour, horizontal unless `vertical`, with
// `margin` kept free at both ends.
Item {
    id: divider
    objectName: "WidgetAppDivider"

    property bool vertical: false
    property real thickness: Design.dividerSize
    // Whole device pixels: a line thinner than one, or at half a pixel, is drawn in pieces.
    readonly property real drawn: Math.max(1, Math.round(divider.thickness))
    property real margin: 0
    property color color: Looks.controls.divider

    implicitWidth: divider.vertical ? divider.drawn : 0
    implicitHeight: divider.vertical ? 0 : divider.drawn

    Rectangle {
        x: divider.vertical ? 0 : divider.margin
        y: divider.vertical ? divider.margin : 0
        width: divider.vertical ? divider.drawn : Math.max(0, divider.width - 2 * divider.margin)
        height: divider.vertical ? Math.max(0, divider.height - 2 * divider.margin) : divider.drawn
        antialiasing: false
        color: divider.color
    }
}
