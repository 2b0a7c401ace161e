import QtQuick
import GuestDisplay

// A full-width block with a light band sweeping across it, shown while an image loads.
Rectangle {
    id: shimmer
    objectName: "WidgetShimmerPlaceholder"

    implicitHeight: 100 * Units.sh
    color: DesignedControls.shimmerLow
    clip: true

    Rectangle {
        id: band
        width: shimmer.width * 0.6
        height: shimmer.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: DesignedControls.shimmerLow }
            GradientStop { position: 0.5; color: DesignedControls.shimmerHigh }
            GradientStop { position: 1.0; color: DesignedControls.shimmerLow }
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
