import QtQuick
import GuestDisplay

// A code (QR by default) on a light square of the given side.
Item {
    id: widgetBarcode
    objectName: "WidgetBarcode"

    property string codeText: ""
    property string format: "qr"
    property real side: 168 * Units.sf

    implicitWidth: side
    implicitHeight: side

    BarcodeView {
        anchors.fill: parent
        codeData: widgetBarcode.codeText
        format: widgetBarcode.format
    }
}
