import QtQuick
import QtQuick.Layouts
import GuestDisplay

// The loyalty panel of an anonymous guest: greeting, loyalty text and QR code.
Rectangle {
    id: widgetAnonym
    objectName: "WidgetAnonym"

    AnonymViewModel {
        id: anonym
        services: ViewServices
        plainColor: Looks.guest.plainText
        accentColor: Looks.guest.accent
    }

    implicitHeight: anonym.shown ? 208 * Units.sh : 0
    height: implicitHeight
    visible: anonym.shown
    radius: 10
    color: Looks.guest.panel

    RowLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 20 * Units.sw

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            ColumnLayout {
                id: texts
                width: parent.width
                anchors.centerIn: parent
                // A long invitation is drawn smaller rather than past the panel's edge.
                scale: Math.min(1, parent.height / Math.max(1, implicitHeight))
                spacing: 20 * Units.sh

                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    // A word wider than the column (a small screen beside the code) is drawn
                    // smaller rather than cut at both ends.
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    minimumPointSize: 6
                    textFormat: Text.PlainText
                    visible: text.length > 0
                    text: anonym.greetingText
                    font: Design.styleMedium20
                    color: Looks.guest.plainText
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    textFormat: Text.RichText
                    visible: anonym.loyaltyText.length > 0
                    // The runs carry their own colours; this is the colour of the text between them.
                    color: Looks.guest.plainText
                    text: anonym.loyaltyMarkup
                    font: Looks.guest.nameStyle
                }
            }
        }

        WidgetBarcode {
            visible: anonym.qrData.length > 0
            Layout.preferredWidth: side
            Layout.preferredHeight: side
            Layout.alignment: Qt.AlignVCenter
            codeText: anonym.qrData
            format: "qr"
            side: Math.min(168 * Units.sf, widgetAnonym.height - 40)
        }
    }
}
