import QtQuick
import GuestDisplay

// An SVG asset in one colour, the preset's icon colour unless given; a tap reports tapped().
Item {
    id: icon
    objectName: "WidgetAppIcon"

    property string asset
    property real size: 24 * Units.sw
    property color color: Looks.controls.iconColor
    signal tapped()

    width: size
    height: size

    TintedIcon {
        anchors.fill: parent
        asset: icon.asset
        color: icon.color
    }
    MouseArea {
        anchors.fill: parent
        onClicked: icon.tapped()
    }
}
