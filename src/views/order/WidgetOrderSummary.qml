import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The totals under the order: order sum, discount, points spent and the rounded total.
ColumnLayout {
    id: block
    objectName: "WidgetOrderSummary"

    required property OrderSummaryViewModel summary
    readonly property font textFont: summary.summaryStyle

    // A label keeps its own width up to this share of its row: a figure too wide for the rest
    // (1e30 from a terminal) is drawn smaller and then cut, and the label stays readable.
    readonly property real labelShare: 0.4
    readonly property real gap: 10 * Units.sw

    spacing: 0

    // A row of the totals: the label on the left, the figure and its currency at the right
    // edge. Placed by anchors from the figure's own metrics, so the row is right at once,
    // whatever sizes the window went through before.
    component SummaryRow: Item {
        id: row
        property string label
        property font labelFont: block.textFont
        property string currency
        property color currencyColor: block.summary.summaryColor
        // The row's figure, one of its children: placed at the currency's left.
        property Item figure
        readonly property real currencyWidth: currencyText.text === "" ? 0 : currencyText.implicitWidth
        // The figure takes the free space first.
        readonly property real figureRoom: Math.max(0, width - currencyWidth - block.gap
                                                    - Math.min(labelText.implicitWidth, width * block.labelShare))

        Layout.fillWidth: true
        implicitHeight: Math.max(labelText.implicitHeight, figure ? figure.implicitHeight : 0)

        Text {
            id: labelText
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, row.width - row.currencyWidth - (row.figure ? row.figure.width : 0) - block.gap)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            text: row.label
            font: row.labelFont
            color: block.summary.summaryColor
        }
        Text {
            id: currencyText
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: row.currencyWidth
            textFormat: Text.PlainText
            text: row.currency
            font: block.textFont
            color: row.currencyColor
        }
    }
    component Divider: Rectangle {
        property real gap
        Layout.fillWidth: true
        Layout.topMargin: gap
        Layout.bottomMargin: gap
        Layout.preferredHeight: Design.dividerSize
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.rightMargin: 5 * Units.sw
        spacing: 0

        SummaryRow {
            id: sumRow
            Layout.preferredHeight: 20 * Units.sh
            label: block.summary.sumLabel
            currency: block.summary.currency
            figure: sumAmount
            AmountText {
                id: sumAmount
                anchors.right: parent.right
                anchors.rightMargin: sumRow.currencyWidth
                anchors.verticalCenter: parent.verticalCenter
                room: sumRow.figureRoom
                text: block.summary.sumText
                font: block.textFont
                color: block.summary.sumColor
            }
        }
        Divider {
            gap: 9 * Units.sh
            color: block.summary.dividerColor
        }
        SummaryRow {
            id: discountRow
            Layout.preferredHeight: 20 * Units.sh
            label: block.summary.discountLabel
            currency: block.summary.currency
            currencyColor: block.summary.discountCurrencyColor
            figure: discountCounter
            WidgetAnimatedCounter {
                id: discountCounter
                anchors.right: parent.right
                anchors.rightMargin: discountRow.currencyWidth
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, discountRow.figureRoom)
                height: implicitHeight
                fitWidth: true
                target: block.summary.discountValue
                exactText: block.summary.discountText
                prefix: block.summary.discountPrefix
                decimals: block.summary.discountDecimals
                separator: block.summary.separator
                font: block.textFont
                color: block.summary.discountColor
            }
        }
        Divider {
            gap: 10 * Units.sh
            color: block.summary.dividerColor
        }
        SummaryRow {
            id: pointsRow
            Layout.preferredHeight: 20 * Units.sh
            label: block.summary.pointsLabel
            figure: pointsAmount
            AmountText {
                id: pointsAmount
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                room: pointsRow.figureRoom
                text: block.summary.pointsText
                font: block.textFont
                color: block.summary.pointsColor
            }
        }
        Divider {
            gap: 9 * Units.sh
            color: block.summary.dividerColor
        }
    }

    SummaryRow {
        id: totalRow
        label: block.summary.totalLabel
        labelFont: block.summary.totalLabelStyle
        figure: totalCounter
        WidgetAnimatedCounter {
            id: totalCounter
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, totalRow.figureRoom)
            height: implicitHeight
            fitWidth: true
            target: block.summary.totalValue
            exactText: block.summary.totalText
            suffix: block.summary.currency
            decimals: block.summary.totalDecimals
            separator: block.summary.separator
            font: block.summary.totalValueStyle
            color: block.summary.totalColor
        }
    }
}
