import QtQuick
import QtQuick.Layouts
import GuestDisplay

// A row of the totals: the label on the left, the figure and its currency at the right
// edge. Placed by anchors from the figure's own metrics, so the row is right at once,
// whatever sizes the window went through before.
Item {
    id: row

    required property OrderSummaryViewModel summary
    property string label
    property font labelFont: Looks.order.summaryStyle
    property string currency
    property color currencyColor: Looks.order.summaryColor
    // The label keeps its own width up to this share of the row: a figure too wide for the
    // rest (1e30 from a terminal) is drawn smaller and then cut, and the label stays readable.
    readonly property real labelShare: 0.4
    readonly property real gap: 10 * Units.sw
    // The row's figure, one of its children: placed at the currency's left.
    property Item figure
    readonly property real currencyWidth: currencyText.text === "" ? 0 : currencyText.implicitWidth
    // The figure takes the free space first; the label keeps its own width up to its share.
    readonly property real figureRoom: Math.max(0, width - currencyWidth - gap
                                                - Math.min(labelText.implicitWidth, width * labelShare))

    Layout.fillWidth: true
    // What the row needs whole, as a row layout would ask: the layouts around it size from it.
    implicitWidth: labelText.implicitWidth + gap + (figure ? figure.implicitWidth : 0) + currencyWidth
    implicitHeight: Math.max(labelText.implicitHeight, figure ? figure.implicitHeight : 0)

    Text {
        id: labelText
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, row.width - row.currencyWidth - (row.figure ? row.figure.width : 0) - row.gap)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        text: row.label
        font: row.labelFont
        color: Looks.order.summaryColor
    }
    Text {
        id: currencyText
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: row.currencyWidth
        textFormat: Text.PlainText
        text: row.currency
        font: Looks.order.summaryStyle
        color: row.currencyColor
    }
}
