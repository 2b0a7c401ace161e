pragma ComponentBehavior: Bound

import QtQuick
import GuestDisplay

// One order line (an `OrderLine` of the model): a divider above every line but the first,
// its rows (one `OrderRowView` per `OrderRow`), and the space under it.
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
        delegate: OrderRowView {
            width: line.width
            priceColumnWidth: line.priceColumnWidth
        }
    }

    Item {
        width: line.width
        height: line.bottomSpace * Units.sh
    }
}
