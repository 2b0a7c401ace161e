import QtQuick
import GuestDisplay

// The outlined secondary button: a 1-pixel border in the given colour, one line of text.
Item {
    id: button
    objectName: "WidgetAppButtonSecondary"

    property string text
    property color borderColor: Looks.controls.secondaryBorder
    property color textColor: button.borderColor
    property var action
    property int runs: 0
    readonly property bool busy: button.runs > 0

    implicitHeight: 50 * Units.sh
    implicitWidth: label.implicitWidth + 80 * Units.sw

    function run() {
        if (button.busy || typeof button.action !== "function") return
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
                        function (error) { button.runs -= 1; console.error("WidgetAppButtonSecondary action failed:", error) })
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
            color: "transparent"
            border.width: 1
            border.color: button.borderColor

            Text {
                id: label
                textFormat: Text.PlainText
                anchors.centerIn: parent
                width: Math.min(label.implicitWidth, parent.width - 24 * Units.sw)
                height: Math.max(0, button.height - 2)
                verticalAlignment: Text.AlignVCenter
                text: Looks.controls.caps(button.text)
                font: Looks.controls.buttonFont
                color: button.textColor
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }
}
