import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The payment notice over both columns: pay, please, or thanks with the points earned.
Rectangle {
    id: dialogPayment
    objectName: "DialogPayment"

    PaymentViewModel {
        id: payment
        services: ViewServices
    }

    readonly property bool hasQr: payment.qrData !== ""
    // What the card leaves free above and below it.
    readonly property real edge: 16 * Units.sh
    readonly property real shorterSide: Math.min(width, height)

    color: Looks.payment.scrim

    // The notice takes every tap: nothing under it reacts while it is up.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        radius: 20
        clip: true
        color: Looks.payment.card
        width: Math.min(dialogPayment.width, Math.max(350 * Units.sf, content.implicitWidth + 60 * Units.sf))
        // With a payment QR the card takes the screen's height, and the code what is left of it.
        height: dialogPayment.hasQr ? dialogPayment.height - 2 * dialogPayment.edge
                                    : content.implicitHeight + 60 * Units.sf

        ColumnLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 30 * Units.sf
            spacing: 0

            Text {
                Layout.fillWidth: true
                Layout.maximumWidth: dialogPayment.width - 60 * Units.sf
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: payment.title
                font: Looks.payment.titleStyle
                color: Looks.payment.text
            }
            Item { Layout.preferredHeight: (payment.rewarded ? 18 : 10) * Units.sh }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.minimumHeight: 70 * Units.sh
                spacing: 0
                Item { Layout.fillHeight: true }
                Text {
                    Layout.fillWidth: true
                    Layout.maximumWidth: dialogPayment.width - 60 * Units.sf
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: payment.message
                    font: Looks.payment.messageStyle
                    color: Looks.payment.text
                }
                Row {
                    visible: payment.rewarded
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 0
                    Text {
                        anchors.baseline: word.baseline
                        text: payment.pointsNumber
                        textFormat: Text.PlainText
                        font.family: Looks.payment.messageStyle.family
                        font.weight: Looks.payment.messageStyle.weight
                        font.pixelSize: Math.round(1.2 * Looks.payment.messageStyle.pixelSize)
                        lineHeight: 1.1
                        color: Looks.payment.accent
                    }
                    Text {
                        id: word
                        text: " " + payment.pointsWord
                        textFormat: Text.PlainText
                        font: Looks.payment.messageStyle
                        color: Looks.payment.text
                    }
                }
                // Once paid, the change to give back: the label, then the amount, which a
                // runaway figure shrinks (down to a floor) and only then cuts.
                RowLayout {
                    objectName: "changeDue"
                    visible: payment.changeText !== ""
                    // A layout fills its column unless told not to: the line stays as wide as
                    // its texts, centred.
                    Layout.fillWidth: false
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: dialogPayment.width - 60 * Units.sf
                    Layout.topMargin: 10 * Units.sh
                    spacing: 0
                    Text {
                        textFormat: Text.PlainText
                        text: payment.changeLabel + " "
                        font: Looks.payment.messageStyle
                        color: Looks.payment.text
                    }
                    Text {
                        id: changeAmount
                        readonly property real maxWidth: (dialogPayment.width - 60 * Units.sf) * 0.6
                        // The width at the font's size, from its metrics: the fitted text's own
                        // implicit width would follow a fit made while the card had no width yet.
                        Layout.preferredWidth: Math.min(Math.ceil(changeMetrics.advanceWidth), maxWidth)
                        Layout.maximumWidth: maxWidth
                        textFormat: Text.PlainText
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.max(Units.minimumTextSize, Math.round(font.pixelSize * 0.6))
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: payment.changeText
                        font.family: Looks.payment.messageStyle.family
                        font.weight: Looks.payment.messageStyle.weight
                        font.pixelSize: Math.round(1.2 * Looks.payment.messageStyle.pixelSize)
                        color: Looks.payment.text
                        TextMetrics {
                            id: changeMetrics
                            font: changeAmount.font
                            text: changeAmount.text
                        }
                    }
                }
                Item { Layout.fillHeight: true }
            }
            // While paying: what to pay, the same figure as the order's total and the largest
            // text on the card; a runaway figure shrinks to fit the card's width.
            Text {
                objectName: "amountDueLabel"
                visible: payment.amountDueText !== ""
                Layout.fillWidth: true
                Layout.topMargin: 10 * Units.sh
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: payment.amountDueLabel
                font: Looks.payment.messageStyle
                color: Looks.payment.text
            }
            Text {
                objectName: "amountDue"
                readonly property real maxWidth: dialogPayment.width - 60 * Units.sf
                visible: payment.amountDueText !== ""
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(implicitWidth, maxWidth)
                Layout.maximumWidth: maxWidth
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.max(Units.minimumTextSize, Math.round(font.pixelSize * 0.5))
                elide: Text.ElideRight
                maximumLineCount: 1
                text: payment.amountDueText
                font: Looks.payment.amountStyle
                color: Looks.payment.text
            }
            Item { Layout.preferredHeight: (dialogPayment.hasQr ? 16 : payment.rewarded ? 26 : 40) * Units.sh }
            TintedIcon {
                visible: payment.paid
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 50 * Units.sf
                Layout.preferredHeight: 50 * Units.sf
                asset: "assets/icons/promo_done.svg"
                color: Looks.payment.doneIcon
            }
            // While paying with the terminal's payment QR: its title, then the code on its
            // light square, large enough for a phone a metre away.
            Text {
                visible: payment.qrData !== ""
                Layout.fillWidth: true
                Layout.bottomMargin: 12 * Units.sh
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: payment.qrTitle
                font: Looks.payment.messageStyle
                color: Looks.payment.text
            }
            // The code takes the card's free height, never less than 45 % of the screen's
            // shorter side, never wider than the screen allows.
            Item {
                id: codeRoom
                visible: dialogPayment.hasQr
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: Math.round(0.45 * dialogPayment.shorterSide)
                implicitWidth: code.side
                WidgetBarcode {
                    id: code
                    anchors.centerIn: parent
                    width: side
                    height: side
                    codeText: payment.qrData
                    side: Math.round(Math.min(dialogPayment.width - 60 * Units.sf,
                                              Math.max(codeRoom.Layout.minimumHeight, codeRoom.height)))
                }
            }
            Item {
                visible: !payment.paid && payment.qrData === ""
                Layout.fillWidth: true
                Layout.preferredHeight: 50 * Units.sf
                WidgetAppProgressIndicator {
                    id: progress
                    anchors.centerIn: parent
                    // A brand preloader larger than the box is drawn smaller, never over the card.
                    scale: Math.min(1, parent.height / Math.max(1, implicitHeight))
                }
            }
            Item { Layout.preferredHeight: (dialogPayment.hasQr ? 0 : 40) * Units.sh }
        }
    }
}
