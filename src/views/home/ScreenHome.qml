import QtQuick
import GuestDisplay

// The home screen: the idle slideshow, the welcome, or the guest column and the order column
// with the payment notice on top (HomeColumns). What to show is chosen by HomeViewModel on
// every rebuild.
Rectangle {
    id: screenHome
    objectName: "ScreenHome"
    color: Looks.screen.background

    property alias model: home

    HomeViewModel {
        id: home
        services: ViewServices
        viewWidth: screenHome.width
        viewHeight: screenHome.height
    }

    // The slideshow, the promotion bar and the payment notice exist only while shown: hidden,
    // their texts would still be laid out at every start. Each starts afresh when it appears.
    Repeater {
        model: home.idle ? 1 : 0
        delegate: WidgetIdle {
            anchors.fill: parent
        }
    }

    // Before the first context: the brand's welcome, not an empty order.
    Repeater {
        model: home.welcome ? 1 : 0
        delegate: WidgetWelcome {
            anchors.fill: parent
        }
    }
    Item {
        anchors.fill: parent
        visible: home.welcome
        TapHandler {
            onDoubleTapped: home.doubleTap()
        }
    }

    // The first frame is the welcome: the columns are built after it, while the display waits
    // for its first order (or at once, when they show before that), and then kept.
    FirstFrame {
        id: firstFrame
        window: screenHome.Window.window
        onShownChanged: columns.load()
    }
    Loader {
        id: columns
        anchors.fill: parent
        visible: home.columnsShown
        onVisibleChanged: columns.load()
        Component.onCompleted: columns.load()
        // Read from the model itself: while the screen is being built, the bindings above may
        // not have caught up with it yet. By file, so that its files are not compiled with this one.
        function load() {
            if ((home.columnsShown || firstFrame.shown) && columns.status === Loader.Null)
                columns.setSource("HomeColumns.qml", { home: home })
        }
    }

    // The debug icon over whichever view is shown, with that view's payload.
    DebugOverlay {
        anchors.fill: parent
        payloadName: home.idle ? "WidgetIdle" : "ScreenHome"
    }
}
