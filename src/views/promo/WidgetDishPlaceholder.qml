import QtQuick
import GuestDisplay

// The picture of a dish without one: the brand's dish placeholder covering the area, or
// the built-in dish drawing at the given width.
Item {
    id: widgetDishPlaceholder
    objectName: "WidgetDishPlaceholder"

    property real placeholderWidth: width

    PlaceholderViewModel {
        id: placeholder
        services: ViewServices
        settingKey: "dish_placeholder"
    }

    Image {
        visible: placeholder.configured
        anchors.fill: parent
        source: placeholder.configured ? placeholder.source : ""
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: Math.round(width)
        sourceSize.height: Math.round(height)
        asynchronous: true
    }
    Image {
        visible: !placeholder.configured
        anchors.centerIn: parent
        width: widgetDishPlaceholder.placeholderWidth
        height: parent.height
        source: placeholder.configured ? "" : placeholder.fallbackSource
        fillMode: Image.PreserveAspectFit
        sourceSize.width: Math.round(width)
        sourceSize.height: Math.round(height)
    }
}
