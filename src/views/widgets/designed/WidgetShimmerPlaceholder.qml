import QtQuick
import GuestDisplay

// A full-width block with a light band sweeping across it, shown while an image loads.
Rectangle {
    id: shimmer
    objectName: "WidgetShimmerPlaceholder"

    implicitHeight: 100 * Units.sh
    color: Looks.controls.shimmerLow
    clip: true

    Rectangle {
        id: band
        width: shimmer.width * 0.6
        height: shimmer.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Looks.controls.shimmerLow }
            GradientStop { position: 0.5; color: Looks.controls.shimmerHigh }
            GradientStop { position: 1.0; color: Looks.controls.shimmerLow }
        }
        NumberAnimation on x {
            from: -band.width
            to: shimmer.width
            duration: 1500
            loops: Animation.Infinite
            running: shimmer.visible && shimmer.width > 0
        }
    }
}
