import QtQuick
import GuestDisplay

// Slot of a service dialog inside the dialog frame; its content comes with the service dialogs.
Item {
    objectName: "DialogSettingsPin"
    property GeneralDialogModel dialog
    implicitWidth: 400 * Units.sw
    implicitHeight: 160 * Units.sh
}
