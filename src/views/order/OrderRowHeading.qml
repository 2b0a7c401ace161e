import QtQuick
import GuestDisplay

// The heading of a modifier block with its divider.
Item {
    id: cell

    required property OrderRowView host

    implicitHeight: heading.implicitHeight
    Text {
        textFormat: Text.PlainText
        id: heading
        text: cell.host.modelData.name
        font: cell.host.modelData.nameStyle
        color: cell.host.modelData.nameColor
    }
    Rectangle {
        x: heading.implicitWidth + 30 * Units.sw
        width: Math.max(0, parent.width - x)
        height: cell.host.modelData.dividerThickness
        y: heading.baselineOffset - height
        color: cell.host.modelData.dividerColor
    }
}
