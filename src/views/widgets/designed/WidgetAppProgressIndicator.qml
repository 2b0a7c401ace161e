import QtQuick
import GuestDisplay

// The brand's progress image when the design names one that exists, nothing when it names a
// missing one, else four dots turning once a second.
Item {
    id: indicator
    objectName: "WidgetAppProgressIndicator"

    readonly property real dot: 12 * Units.sw
    property bool imageFailed: false

    implicitWidth: DesignedControls.preloaderImage !== "" && !imageFailed ? 80 * Units.sw : 2 * dot + 6 * Units.sw
    implicitHeight: DesignedControls.preloaderImage !== "" && !imageFailed ? 80 * Units.sw : 2 * dot + 12 * Units.sh

    Image {
        anchors.fill: parent
        visible: DesignedControls.preloaderImage !== "" && !indicator.imageFailed
        source: visible ? DesignedControls.preloaderImage : ""
        fillMode: Image.PreserveAspectFit
        sourceSize.width: width
        onStatusChanged: if (status === Image.Error) indicator.imageFailed = true
    }

    Item {
        id: dots
        anchors.centerIn: parent
        width: 2 * indicator.dot + 6 * Units.sw
        height: 2 * indicator.dot + 12 * Units.sh
        visible: !DesignedControls.preloaderHidden && (DesignedControls.preloaderImage === "" || indicator.imageFailed)

        Repeater {
            model: 4
            Rectangle {
                required property int index
                x: (index % 2) * (indicator.dot + 6 * Units.sw)
                y: Math.floor(index / 2) * (indicator.dot + 12 * Units.sh)
                width: indicator.dot
                height: indicator.dot
                radius: Design.isModern ? 0 : indicator.dot / 2
                color: Design.configSwitch(Design.colorGeneralFF1E1E, Design.colorGeneralD1B155, Design.colorSecondaryFFDC60)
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
