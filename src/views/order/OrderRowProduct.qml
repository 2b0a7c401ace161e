import QtQuick
import QtQuick.Layouts
import GuestDisplay

// An order row of a product or modifier: its name, quantity and price cell.
RowLayout {
    id: cell

    required property OrderRowView host

    spacing: 0

    Text {
        textFormat: Text.PlainText
        id: nameText
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        text: cell.host.modelData.name
        font: cell.host.modelData.nameStyle
        color: cell.host.modelData.nameColor
        lineHeight: cell.host.modelData.nameLineHeight > 0 ? cell.host.modelData.nameLineHeight : 1
        lineHeightMode: cell.host.modelData.nameLineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight
        wrapMode: Text.Wrap
        maximumLineCount: 4
        elide: Text.ElideRight
    }
    Text {
        textFormat: Text.PlainText
        Layout.leftMargin: 10 * Units.sw
        Layout.alignment: Qt.AlignVCenter
        Layout.maximumWidth: cell.host.width * cell.host.quantityShare
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.max(Units.minimumTextSize, Math.round(font.pixelSize * 0.6))
        elide: Text.ElideRight
        maximumLineCount: 1
        visible: cell.host.modelData.quantity !== ""
        text: cell.host.modelData.quantity
        font: cell.host.modelData.currencyStyle
        color: cell.host.modelData.currencyColor
    }
    Item {
        id: priceCell
        visible: cell.host.modelData.hasPrice
        Layout.leftMargin: 10 * Units.sw
        Layout.alignment: Qt.AlignVCenter
        implicitWidth: Math.min(Math.max(70 * Units.sw, cell.host.priceColumnWidth, amount.naturalWidth + currency.implicitWidth),
                                cell.host.width * cell.host.priceShare)
        implicitHeight: Math.max(amount.implicitHeight, currency.implicitHeight)
        AmountText {
            id: amount
            objectName: "priceAmount"
            anchors.right: currency.left
            anchors.baseline: currency.baseline
            room: priceCell.width - currency.implicitWidth
            text: cell.host.modelData.amount
            font: cell.host.modelData.amountStyle
            color: cell.host.modelData.amountColor
        }
        Text {
            id: currency
            textFormat: Text.PlainText
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: cell.host.modelData.currency
            font: cell.host.modelData.currencyStyle
            color: cell.host.modelData.currencyColor
        }
    }
}
