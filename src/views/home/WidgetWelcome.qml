import QtQuick
import QtQuick.Layouts
import GuestDisplay

// Before the first order: the brand's logo and a greeting, calm, on the screen's background.
Rectangle {
    id: widgetWelcome
    objectName: "WidgetWelcome"

    WelcomeViewModel {
        id: welcome
        services: ViewServices
    }

    color: Looks.screen.background

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width - 80 * Units.sw
        spacing: 40 * Units.sh

        TintedIcon {
            visible: welcome.logoAsset !== ""
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 160 * Units.sf
            Layout.preferredHeight: 160 * Units.sf
            asset: welcome.logoAsset
            color: Looks.screen.welcomeLogo
        }
        Image {
            visible: welcome.logoSource !== ""
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 240 * Units.sf
            Layout.preferredHeight: 160 * Units.sf
            fillMode: Image.PreserveAspectFit
            asynchronous: false
            source: welcome.logoSource
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: welcome.greeting
            font: Looks.screen.welcomeFont
            color: Looks.screen.welcomeText
        }
    }
}
