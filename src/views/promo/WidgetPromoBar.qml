import QtQuick
import GuestDisplay

// The promotion and recommendation carousel.
Item {
    objectName: "WidgetPromoBar"
}
