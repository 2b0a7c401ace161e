import QtQuick
import GuestDisplay

// The loyalty panel of a known guest: avatar, name and points.
Item {
    objectName: "WidgetClient"
}
