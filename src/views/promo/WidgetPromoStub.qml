import QtQuick
import GuestDisplay

// The picture of a promotion without one: the brand's promotion placeholder, or the
// preset's own promotion picture; aligned to the bottom and scaled to the width.
Item {
    id: widgetPromoStub
    objectName: "WidgetPromoStub"

    PlaceholderViewModel {
        id: placeholder
        services: ViewServices
        settingKey: "promotion_banner_placeholder"
    }

    Image {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        height: implicitWidth > 0 ? width * implicitHeight / implicitWidth : parent.height
        source: placeholder.configured ? placeholder.source : placeholder.fallbackSource
        fillMode: Image.PreserveAspectFit
        sourceSize.width: Math.round(parent.width)
        sourceSize.height: 0
        // A bundled picture is decoded as the card is made (a picture from a host always
        // loads in the background): decoded in the background, a decode for an earlier width
        // of the card could land last and leave the picture a pixel off.
        asynchronous: false
    }
}
