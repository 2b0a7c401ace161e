import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The totals under the order: order sum, discount, points spent and the rounded total.
ColumnLayout {
    id: block
    objectName: "WidgetOrderSummary"

    required property OrderSummaryViewModel summary
    readonly property font textFont: Looks.order.summaryStyle

    spacing: 0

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

        OrderSummaryRow {
            id: sumRow
            summary: block.summary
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
                color: Looks.order.sumValueColor
            }
        }
        Divider {
            gap: 9 * Units.sh
            color: Looks.order.summaryDivider
        }
        OrderSummaryRow {
            id: discountRow
            summary: block.summary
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
            color: Looks.order.summaryDivider
        }
        OrderSummaryRow {
            id: pointsRow
            summary: block.summary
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
            color: Looks.order.summaryDivider
        }
    }

    OrderSummaryRow {
        id: totalRow
        summary: block.summary
        label: block.summary.totalLabel
        labelFont: Looks.order.totalLabelStyle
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
            font: Looks.order.totalValueStyle
            color: Looks.order.totalValueColor
        }
    }
}
