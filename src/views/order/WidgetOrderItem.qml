pragma ComponentBehavior: Bound

import QtQuick
import GuestDisplay

// One order line: a divider above every line but the first, the line's rows, and the
// space under it.
Column {
    id: line
    objectName: "WidgetOrderItem"

    required property var rows
    required property bool isFirst
    required property bool isLast
    required property int bottomSpace
    property real priceColumnWidth: 0
    property color dividerColor: "transparent"

    Rectangle {
        width: line.width
        height: Design.dividerSize
        visible: !line.isFirst
        color: line.dividerColor
    }

    Repeater {
        model: line.rows
        delegate: OrderItemRow {
            width: line.width
            priceColumnWidth: line.priceColumnWidth
        }
    }

    Item {
        width: line.width
        height: line.bottomSpace * Units.sh
    }
}
