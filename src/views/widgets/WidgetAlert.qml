import QtQuick
import GuestDisplay

// An alert inside the dialog frame: the error label and the title (label under the title
// with the basic preset), the message, the debug block, the primary button with the
// countdown badge, and the secondary button when there is one.
Item {
    id: widget
    objectName: "WidgetAlert"

    property GeneralDialogModel dialog
    readonly property AlertViewModel alert: dialog ? dialog.alert : null
    readonly property color textColor: Looks.dialog.text
    readonly property color errorColor: Looks.dialog.error
    readonly property real messageWidth: 300 * Units.sw
    readonly property bool hasSecondary: widget.alert !== null && widget.alert.hasSecondary

    implicitWidth: Math.max(messageWidth, Math.min(title.implicitWidth, 460 * Units.sw), primary.implicitWidth)
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width

        Text {
            id: labelAbove
            objectName: "WidgetAlert_error"
            textFormat: Text.PlainText
            width: parent.width
            visible: widget.alert !== null && widget.alert.isError && !Looks.dialog.errorLabelBelowTitle
            text: widget.alert ? widget.alert.errorLabel : ""
            font: Looks.dialog.messageFont
            color: widget.errorColor
            horizontalAlignment: Text.AlignHCenter
        }
        Item { width: 1; height: 10 * Units.sh; visible: labelAbove.visible }

        Text {
            id: title
            objectName: "WidgetAlert_title"
            textFormat: Text.PlainText
            width: parent.width
            text: widget.alert ? widget.alert.title : ""
            font: Looks.dialog.titleFont
            color: widget.textColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 8
            elide: Text.ElideRight
        }

        Item { width: 1; height: 10 * Units.sh; visible: labelBelow.visible }
        Text {
            id: labelBelow
            objectName: "WidgetAlert_error"
            textFormat: Text.PlainText
            width: parent.width
            visible: widget.alert !== null && widget.alert.isError && Looks.dialog.errorLabelBelowTitle
            text: widget.alert ? widget.alert.errorLabel : ""
            font: Looks.dialog.messageFont
            color: widget.errorColor
            horizontalAlignment: Text.AlignLeft
        }

        Item { width: 1; height: 10 * Units.sh; visible: message.visible }
        Text {
            id: message
            objectName: "WidgetAlert_message"
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(widget.messageWidth, parent.width)
            visible: widget.alert !== null && widget.alert.hasMessage
            text: widget.alert ? widget.alert.message : ""
            font: Looks.dialog.messageFont
            color: widget.textColor
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Item { width: 1; height: 10 * Units.sh; visible: debug.visible }
        Text {
            id: debug
            objectName: "WidgetAlert_debug"
            textFormat: Text.PlainText
            width: parent.width
            visible: widget.alert !== null && widget.alert.hasDebug
            text: widget.alert ? widget.alert.debugText : ""
            font: Looks.dialog.debugFont
            color: widget.errorColor
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.Wrap
        }

        Item { width: 1; height: 30 * Units.sh }
        WidgetAppButton {
            id: primary
            objectName: "WidgetAlert_primary"
            width: parent.width
            height: 50 * Units.sh
            text: widget.alert ? widget.alert.buttonText : ""
            isEnabled: true
            destructive: widget.alert !== null && widget.alert.primaryDestructive
            action: function () { if (widget.alert) widget.alert.pressPrimary() }

            Text {
                objectName: "WidgetAlert_countdown"
                textFormat: Text.PlainText
                anchors.right: parent.right
                anchors.rightMargin: 12 * Units.sw
                anchors.verticalCenter: parent.verticalCenter
                visible: widget.alert !== null && widget.alert.hasCountdown
                text: widget.alert ? widget.alert.countdownText : ""
                font: Looks.dialog.messageFont
                color: Looks.controls.primaryText
            }
        }

        Item { width: 1; height: 10 * Units.sh; visible: widget.hasSecondary }
        WidgetAppButtonSecondary {
            objectName: "WidgetAlert_secondary"
            width: parent.width
            height: 50 * Units.sh
            visible: widget.hasSecondary && Looks.dialog.secondaryOutlined
            text: widget.alert ? widget.alert.secondaryButtonText : ""
            borderColor: widget.textColor
            textColor: widget.textColor
            action: function () { if (widget.alert) widget.alert.pressSecondary() }
        }
        WidgetAppButton {
            objectName: "WidgetAlert_secondary"
            width: parent.width
            height: 50 * Units.sh
            visible: widget.hasSecondary && !Looks.dialog.secondaryOutlined
            text: widget.alert ? widget.alert.secondaryButtonText : ""
            isEnabled: true
            action: function () { if (widget.alert) widget.alert.pressSecondary() }
        }
    }
}
