import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The totals under the order: order sum, discount, points spent and the rounded total.
ColumnLayout {
    id: block
    objectName: "WidgetOrderSummary"

    required property var summary
    readonly property font textFont: Design[summary.summaryStyle]

    spacing: 0

    component Label: Text {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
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

        RowLayout {
            Layout.preferredHeight: 20 * Units.sh
            spacing: 0
            Label {
                text: block.summary.sumLabel
                font: block.textFont
                color: block.summary.summaryColor
            }
            Text {
                text: block.summary.sumText
                font: block.textFont
                color: block.summary.sumColor
            }
            Text {
                text: block.summary.currency
                font: block.textFont
                color: block.summary.summaryColor
            }
        }
        Divider {
            gap: 9 * Units.sh
            color: block.summary.dividerColor
        }
        RowLayout {
            Layout.preferredHeight: 20 * Units.sh
            spacing: 0
            Label {
                text: block.summary.discountLabel
                font: block.textFont
                color: block.summary.summaryColor
            }
            WidgetAnimatedCounter {
                target: block.summary.discountValue
                exactText: block.summary.discountText
                prefix: block.summary.discountPrefix
                decimals: block.summary.discountDecimals
                separator: block.summary.separator
                font: block.textFont
                color: block.summary.discountColor
            }
            Text {
                text: block.summary.currency
                font: block.textFont
                color: block.summary.discountCurrencyColor
            }
        }
        Divider {
            gap: 10 * Units.sh
            color: block.summary.dividerColor
        }
        RowLayout {
            Layout.preferredHeight: 20 * Units.sh
            spacing: 0
            Label {
                text: block.summary.pointsLabel
                font: block.textFont
                color: block.summary.summaryColor
            }
            Text {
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

    RowLayout {
        Layout.fillWidth: true
        spacing: 0
        Label {
            text: block.summary.totalLabel
            font: Design[block.summary.totalLabelStyle]
            color: block.summary.summaryColor
        }
        WidgetAnimatedCounter {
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
