import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The totals under the order: order sum, discount, points spent and the rounded total.
ColumnLayout {
    id: block
    objectName: "WidgetOrderSummary"

    required property var summary

    spacing: 0

    component Label: Text {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        font: Design[block.summary.summaryStyle]
        color: block.summary.summaryColor
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    component Amount: Text {
        Layout.alignment: Qt.AlignVCenter
        font: Design[block.summary.summaryStyle]
    }
    component Divider: Rectangle {
        required property real gap
        Layout.fillWidth: true
        Layout.topMargin: gap
        Layout.bottomMargin: gap
        Layout.preferredHeight: Design.dividerSize
        color: block.summary.dividerColor
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.rightMargin: 5 * Units.sw
        spacing: 0

        RowLayout {
            Layout.preferredHeight: 20 * Units.sh
            spacing: 0
            Label { text: block.summary.sumLabel }
            Amount {
                text: block.summary.sumText
                color: block.summary.sumColor
            }
            Amount {
                text: block.summary.currency
                color: block.summary.summaryColor
            }
        }
        Divider { gap: 9 * Units.sh }
        RowLayout {
            Layout.preferredHeight: 20 * Units.sh
            spacing: 0
            Label { text: block.summary.discountLabel }
            WidgetAnimatedCounter {
                Layout.alignment: Qt.AlignVCenter
                target: block.summary.discountValue
                exactText: block.summary.discountText
                prefix: block.summary.discountPrefix
                decimals: block.summary.discountDecimals
                separator: block.summary.separator
                font: Design[block.summary.summaryStyle]
                color: block.summary.discountColor
            }
            Amount {
                text: block.summary.currency
                color: block.summary.discountCurrencyColor
            }
        }
        Divider { gap: 10 * Units.sh }
        RowLayout {
            Layout.preferredHeight: 20 * Units.sh
            spacing: 0
            Label { text: block.summary.pointsLabel }
            Amount {
                text: block.summary.pointsText
                color: block.summary.pointsColor
            }
        }
        Divider { gap: 9 * Units.sh }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 0
        Text {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: block.summary.totalLabel
            font: Design[block.summary.totalLabelStyle]
            color: block.summary.summaryColor
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        WidgetAnimatedCounter {
            Layout.alignment: Qt.AlignVCenter
            target: block.summary.totalValue
            exactText: block.summary.totalText
            suffix: block.summary.currency
            decimals: block.summary.totalDecimals
            separator: block.summary.separator
            font: Design[block.summary.totalValueStyle]
            color: block.summary.totalColor
        }
    }
}
