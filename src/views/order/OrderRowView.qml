import QtQuick
import GuestDisplay

// One `OrderRow` of an order line, drawn by the file of its kind: a product or modifier
// (`OrderRowProduct`: name, quantity, price cell), the heading of a modifier block with its
// divider (`OrderRowHeading`), or a divider inside a line of two products (`OrderRowDivider`).
Item {
    id: row

    required property orderRow modelData
    // Every price cell is at least this wide, so the amounts form one right-aligned column.
    property real priceColumnWidth: 0
    // No price cell is wider than this share of the row: a runaway amount is drawn smaller,
    // down to a floor, and only then cut; the name keeps the rest of the row.
    readonly property real priceShare: 0.5
    readonly property real quantityShare: 0.15

    readonly property string kind: modelData.kind
    readonly property real topSpace: modelData.top * Units.sh

    implicitHeight: topSpace + content.implicitHeight

    Loader {
        id: content
        x: row.modelData.indent * Units.sw
        y: row.topSpace
        width: row.width - x
        // Loaded by file with the row: this Qt's Loader cannot create an inline component bound
        // to this delegate.
        readonly property string file: row.kind === "heading" ? "OrderRowHeading.qml"
                                     : row.kind === "divider" ? "OrderRowDivider.qml" : "OrderRowProduct.qml"
        onFileChanged: content.setSource(content.file, { host: row })
        Component.onCompleted: content.setSource(content.file, { host: row })
    }
}
