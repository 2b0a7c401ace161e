import QtQuick
import QtQuick.Layouts
import GuestDisplay

// One row of an order line: a product or modifier (name, quantity, price cell), the
// heading of a modifier block with its divider, or a divider inside a line of two products.
Item {
    id: row

    required property orderRow modelData
    // Every price cell is at least this wide, so the amounts form one right-aligned column.
    property real priceColumnWidth: 0
    // No price cell is wider than this share of the row: a runaway amount is drawn smaller,
    // down to a floor, and only then cut; the name keeps the rest of the row.
    readonly property real priceShare: 0.4
    readonly property real quantityShare: 0.15

    readonly property string kind: modelData.kind
    readonly property real topSpace: modelData.top * Units.sh

    implicitHeight: topSpace + content.implicitHeight

    Loader {
        id: content
        x: row.modelData.indent * Units.sw
        y: row.topSpace
        width: row.width - x
        sourceComponent: row.kind === "heading" ? headingRow : row.kind === "divider" ? dividerRow : itemRow
    }

    Component {
        id: itemRow
        RowLayout {
            spacing: 0

            Text {
                textFormat: Text.PlainText
                id: nameText
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                text: row.modelData.name
                font: row.modelData.nameStyle
                color: row.modelData.nameColor
                lineHeight: row.modelData.nameLineHeight > 0 ? row.modelData.nameLineHeight : 1
                lineHeightMode: row.modelData.nameLineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
            }
            Text {
                textFormat: Text.PlainText
                Layout.leftMargin: 10 * Units.sw
                Layout.alignment: Qt.AlignVCenter
                Layout.maximumWidth: row.width * row.quantityShare
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.max(8, Math.round(font.pixelSize * 0.6))
                elide: Text.ElideRight
                maximumLineCount: 1
                visible: row.modelData.quantity !== ""
                text: row.modelData.quantity
                font: row.modelData.currencyStyle
                color: row.modelData.currencyColor
            }
            Item {
                id: priceCell
                visible: row.modelData.hasPrice
                Layout.leftMargin: 10 * Units.sw
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: Math.min(Math.max(70 * Units.sw, row.priceColumnWidth, amount.implicitWidth + currency.implicitWidth),
                                        row.width * row.priceShare)
                implicitHeight: Math.max(amount.implicitHeight, currency.implicitHeight)
                Text {
                    id: amount
                    objectName: "priceAmount"
                    textFormat: Text.PlainText
                    anchors.right: currency.left
                    anchors.baseline: currency.baseline
                    width: Math.min(implicitWidth, priceCell.width - currency.implicitWidth)
                    horizontalAlignment: Text.AlignRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Math.max(8, Math.round(font.pixelSize * 0.6))
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: row.modelData.amount
                    font: row.modelData.amountStyle
                    color: row.modelData.amountColor
                }
                Text {
                    id: currency
                    textFormat: Text.PlainText
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.currency
                    font: row.modelData.currencyStyle
                    color: row.modelData.currencyColor
                }
            }
        }
    }

    Component {
        id: headingRow
        Item {
            implicitHeight: heading.implicitHeight
            Text {
                textFormat: Text.PlainText
                id: heading
                text: row.modelData.name
                font: row.modelData.nameStyle
                color: row.modelData.nameColor
            }
            Rectangle {
                x: heading.implicitWidth + 30 * Units.sw
                width: Math.max(0, parent.width - x)
                height: row.modelData.dividerThickness
                y: heading.baselineOffset - height
                color: row.modelData.dividerColor
            }
        }
    }

    Component {
        id: dividerRow
        Rectangle {
            implicitHeight: row.modelData.dividerThickness
            color: row.modelData.dividerColor
        }
    }
}
