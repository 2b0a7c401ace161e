import QtQuick
import GuestDisplay

// A divider inside a line of two products.
Rectangle {
    id: cell

    required property OrderRowView host

    implicitHeight: cell.host.modelData.dividerThickness
    color: cell.host.modelData.dividerColor
}
