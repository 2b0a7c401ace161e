import QtQuick
import GuestDisplay

// A line of the preset's divider thickness and colour, horizontal unless `vertical`, with
// `margin` kept free at both ends.
Item {
    id: divider
    objectName: "WidgetAppDivider"

    property bool vertical: false
    property real thickness: Design.dividerSize
    property real margin: 0
    property color color: Looks.controls.divider

    implicitWidth: divider.vertical ? divider.thickness : 0
    implicitHeight: divider.vertical ? 0 : divider.thickness

    Rectangle {
        x: divider.vertical ? 0 : divider.margin
        y: divider.vertical ? divider.margin : 0
        width: divider.vertical ? divider.thickness : Math.max(0, divider.width - 2 * divider.margin)
        height: divider.vertical ? Math.max(0, divider.height - 2 * divider.margin) : divider.thickness
        color: divider.color
    }
}
