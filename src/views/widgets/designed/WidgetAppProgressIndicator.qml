pragma ComponentBehavior: Bound
import QtQuick
import GuestDisplay

// The brand's progress image when the design names one that exists, nothing when it names a
// missing one, else four dots turning once a second.
Item {
    id: indicator
    objectName: "WidgetAppProgressIndicator"

    readonly property real dot: 12 * Units.sw
    property bool imageFailed: false

    implicitWidth: Looks.controls.preloaderImage !== "" && !indicator.imageFailed ? 80 * Units.sw : 2 * dot + 6 * Units.sw
    implicitHeight: Looks.controls.preloaderImage !== "" && !indicator.imageFailed ? 80 * Units.sw : 2 * dot + 12 * Units.sh

    Image {
        id: image
        anchors.fill: parent
        visible: Looks.controls.preloaderImage !== "" && !indicator.imageFailed
        source: image.visible ? Looks.controls.preloaderImage : ""
        fillMode: Image.PreserveAspectFit
        sourceSize.width: image.width
        onStatusChanged: if (image.status === Image.Error) indicator.imageFailed = true
    }

    Item {
        id: dots
        anchors.centerIn: parent
        width: 2 * indicator.dot + 6 * Units.sw
        height: 2 * indicator.dot + 12 * Units.sh
        visible: !Looks.controls.preloaderHidden && (Looks.controls.preloaderImage === "" || indicator.imageFailed)

        Repeater {
            model: 4
            Rectangle {
                id: dotItem
                required property int index
                x: (dotItem.index % 2) * (indicator.dot + 6 * Units.sw)
                y: Math.floor(dotItem.index / 2) * (indicator.dot + 12 * Units.sh)
                width: indicator.dot
                height: indicator.dot
                radius: Looks.controls.roundProgressDots ? indicator.dot / 2 : 0
                color: Looks.controls.progressDot
            }
        }
        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: dots.visible && indicator.visible
        }
    }
}
