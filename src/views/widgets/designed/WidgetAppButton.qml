import QtQuick
import GuestDisplay

// The primary button of the preset. `action` may return a thenable: further taps are
// ignored until it settles. Taps on a button that is not enabled play the feedback only.
// A destructive button (unpairing) is never a dialog's default: Enter does not press it.
Item {
    id: button
    objectName: "WidgetAppButton"

    property string text
    property bool isEnabled: true
    property var action
    property bool destructive: false
    readonly property bool busy: button.runs > 0
    property int runs: 0
    readonly property color fill: button.isEnabled ? Looks.controls.primaryBackground : Looks.controls.primaryBackgroundDisabled

    implicitHeight: 50 * Units.sh
    implicitWidth: label.implicitWidth + 80 * Units.sw

    function run() {
        if (button.busy || !button.isEnabled || typeof button.action !== "function") return
        const action = button.action
        button.runs += 1
        let result
        try {
            result = action()
        } catch (error) {
            button.runs -= 1
            throw error
        }
        if (result && typeof result.then === "function") {
            result.then(function () { button.runs -= 1 },
                        function (error) { button.runs -= 1; console.error("WidgetAppButton action failed:", error) })
        } else {
            button.runs -= 1
        }
    }

    HapticWidget {
        anchors.fill: parent
        onTapped: button.run()

        Rectangle {
            anchors.fill: parent
            radius: Looks.controls.buttonRadius
            color: button.fill
            border.width: Design.dividerSize
            border.color: button.fill

            Text {
                id: label
                objectName: "entrance"
                textFormat: Text.PlainText
                anchors.centerIn: parent
                width: Math.min(label.implicitWidth, parent.width - 24 * Units.sw)
                text: Looks.controls.caps(button.text)
                font: Looks.controls.buttonFont
                color: button.isEnabled ? Looks.controls.primaryText : Looks.controls.primaryTextDisabled
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }

            Rectangle {
                anchors.fill: parent
                radius: parent.radius
                visible: !button.isEnabled
                color: Looks.controls.primaryDisabledCover
            }
        }
    }
}
