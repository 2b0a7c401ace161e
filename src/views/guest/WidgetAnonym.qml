import QtQuick
import GuestDisplay

// The loyalty panel of an anonymous guest: greeting, loyalty text and QR code.
Item {
    objectName: "WidgetAnonym"
}
