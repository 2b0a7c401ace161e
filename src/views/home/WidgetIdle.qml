import QtQuick
import GuestDisplay

// The full-screen idle slideshow of greeting pictures.
Item {
    objectName: "WidgetIdle"
}
