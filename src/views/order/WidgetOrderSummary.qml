import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The totals under the order: order sum, discount, points spent and the rounded total.
ColumnLayout {
    id: block
    objectName: "WidgetOrderSummary"

    required property OrderSummaryViewModel summary
    readonly property font textFont: summary.summaryStyle

    spacing: 0

    component Label: Text {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    // An amount takes at most this share of its row, drawn smaller when wider (1e30 from a
    // terminal), so the labels and the currency stay on the glass.
    readonly property real amountShare: 0.6
    readonly property real amountMaxWidth: width * amountShare
    component Amount: Text {
        id: amount
        property real maxWidth
        textFormat: Text.PlainText
        Layout.preferredWidth: Math.min(implicitWidth, amount.maxWidth)
        Layout.maximumWidth: amount.maxWidth
        horizontalAlignment: Text.AlignRight
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Math.max(Units.minimumTextSize, Math.round(font.pixelSize * 0.6))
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
            Amount {
                maxWidth: block.amountMaxWidth
                text: block.summary.sumText
                font: block.textFont
                color: block.summary.sumColor
            }
            Text {
                textFormat: Text.PlainText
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
                Layout.preferredWidth: Math.min(implicitWidth, block.amountMaxWidth)
                Layout.maximumWidth: block.amountMaxWidth
                fitWidth: true
                target: block.summary.discountValue
                exactText: block.summary.discountText
                prefix: block.summary.discountPrefix
                decimals: block.summary.discountDecimals
                separator: block.summary.separator
                font: block.textFont
                color: block.summary.discountColor
            }
            Text {
                textFormat: Text.PlainText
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
            Amount {
                maxWidth: block.amountMaxWidth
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
            font: block.summary.totalLabelStyle
            color: block.summary.summaryColor
        }
        WidgetAnimatedCounter {
            Layout.preferredWidth: Math.min(implicitWidth, block.amountMaxWidth)
            Layout.maximumWidth: block.amountMaxWidth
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
