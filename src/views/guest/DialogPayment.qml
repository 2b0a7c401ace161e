import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The payment notice over both columns: pay, please, or thanks with the points earned.
Rectangle {
    id: dialogPayment
    objectName: "DialogPayment"

    PaymentViewModel {
        id: payment
    }

    readonly property bool lightTheme: !Design.isDark
    readonly property color cardText: Design.configSwitch(Design.color101010, Design.colorBasicD8D8D8,
                                                          lightTheme ? Design.colorBasicF0F0F0 : Design.colorBasic202020)
    readonly property color accent: Design.configSwitch(Design.colorGeneralFF1E1E, Design.colorGeneralD1B155, Design.colorGeneralFF6060)
    readonly property font titleStyle: Design.isModern && Design.styleName42 !== undefined
        ? Design.withAxes(Design.styleName42, 800, 0)
        : Design.configSwitch(Design.styleName40, Design.styleName50, Design.styleName40)
    // The basic message is drawn a little lighter: weight 500 at width 80.
    readonly property font messageStyle: Design.isBasic ? Design.withAxes(Design.styleMedium20, 500, 80) : Design.styleMedium20

    color: Design.isClassic ? Qt.alpha(Design.colorSuperDark303030, 204 / 255) : Qt.alpha(Design.colorPlain000000, 102 / 255)

    // The notice takes every tap: nothing under it reacts while it is up.
    MouseArea {
        anchors.fill: parent
    }

    Rectangle {
        id: card
        anchors.centerIn: parent
        radius: 20
        clip: true
        color: Design.configSwitch(Design.colorPlainFFFFFF, Design.colorBasic080808,
                                   dialogPayment.lightTheme ? Design.colorBasic202020 : Design.colorBasicF0F0F0)
        width: Math.min(dialogPayment.width, Math.max(350 * Units.sf, content.implicitWidth + 60 * Units.sf))
        height: content.implicitHeight + 60 * Units.sf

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
                font: dialogPayment.titleStyle
                color: dialogPayment.cardText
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
                    font: dialogPayment.messageStyle
                    color: dialogPayment.cardText
                }
                Row {
                    visible: payment.rewarded
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 0
                    Text {
                        anchors.baseline: word.baseline
                        text: payment.pointsNumber
                        textFormat: Text.PlainText
                        font.family: dialogPayment.messageStyle.family
                        font.weight: dialogPayment.messageStyle.weight
                        font.pixelSize: Math.round(1.2 * dialogPayment.messageStyle.pixelSize)
                        lineHeight: 1.1
                        color: dialogPayment.accent
                    }
                    Text {
                        id: word
                        text: " " + payment.pointsWord
                        textFormat: Text.PlainText
                        font: dialogPayment.messageStyle
                        color: dialogPayment.cardText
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
                        font: dialogPayment.messageStyle
                        color: dialogPayment.cardText
                    }
                    Text {
                        readonly property real maxWidth: (dialogPayment.width - 60 * Units.sf) * 0.6
                        Layout.preferredWidth: Math.min(implicitWidth, maxWidth)
                        Layout.maximumWidth: maxWidth
                        textFormat: Text.PlainText
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: Math.max(8, Math.round(font.pixelSize * 0.6))
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: payment.changeText
                        font.family: dialogPayment.messageStyle.family
                        font.weight: dialogPayment.messageStyle.weight
                        font.pixelSize: Math.round(1.2 * dialogPayment.messageStyle.pixelSize)
                        color: dialogPayment.cardText
                    }
                }
                Item { Layout.fillHeight: true }
            }
            Item { Layout.preferredHeight: (payment.rewarded ? 26 : 40) * Units.sh }
            TintedIcon {
                visible: payment.paid
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 50 * Units.sf
                Layout.preferredHeight: 50 * Units.sf
                asset: "assets/icons/promo_done.svg"
                color: Design.configSwitch(Design.colorSuccess42AF00, Design.colorSuccess51CF5E, Design.colorSuccess027F00)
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
                font: dialogPayment.messageStyle
                color: dialogPayment.cardText
            }
            WidgetBarcode {
                visible: payment.qrData !== ""
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: side
                Layout.preferredHeight: side
                codeText: payment.qrData
                side: Math.round(0.35 * Math.min(dialogPayment.width, dialogPayment.height))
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
            Item { Layout.preferredHeight: 40 * Units.sh }
        }
    }
}
