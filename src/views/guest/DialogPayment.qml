import QtQuick
import GuestDisplay

// The payment notice over both columns.
Item {
    objectName: "DialogPayment"
}
