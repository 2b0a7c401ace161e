import QtQuick
import GuestDisplay

// The order panel: title, lines, loyalty tiles and totals.
Item {
    objectName: "WidgetOrder"
}
