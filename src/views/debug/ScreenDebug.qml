pragma ComponentBehavior: Bound
import QtQuick
import GuestDisplay

// The service screen: logs, design switches, the configuration backend, the mockup
// overlay, slow requests, file logging and reset. Everything it does goes through
// ScreenDebugViewModel; it opens as the dialog route "ScreenDebug" and closes through it.
DebugPage {
    id: screen
    objectName: "ScreenDebug"

    property GeneralDialogModel dialog
    readonly property real pad: 20 * Units.sw

    function close() { if (screen.dialog) screen.dialog.backRequest() }

    ScreenDebugViewModel {
        id: debug
        services: ViewServices
        onCloseRequested: screen.close()
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.height + 2 * screen.pad
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: body
            x: screen.pad
            y: screen.pad
            width: scroller.width - 2 * screen.pad
            spacing: 14 * Units.sh

            Rectangle {
                objectName: "ScreenDebug_back"
                width: 48 * Units.sw
                height: width
                radius: width / 2
                color: Looks.debug.button
                WidgetAppIcon {
                    anchors.centerIn: parent
                    size: 28 * Units.sw
                    asset: "assets/icons/back.32.svg"
                    color: Looks.debug.text
                    onTapped: screen.close()
                }
            }

            DebugButton {
                objectName: "ScreenDebug_logs"
                text: "Логи"
                fill: Looks.debug.red
                onTapped: logsLoader.active = true
            }

            Rectangle { width: body.width; height: 1; color: Looks.debug.line }
            Text { textFormat: Text.PlainText; text: "Конфиг"; color: Looks.debug.text; font.pixelSize: 20 * Units.sf; font.bold: true }

            Text { textFormat: Text.PlainText; text: "Current preset: " + debug.currentPreset; color: Looks.debug.text; font.pixelSize: 16 * Units.sf }
            Flow {
                width: body.width
                spacing: 8 * Units.sw
                Repeater {
                    model: debug.presetChoices
                    DebugButton {
                        required property string modelData
                        objectName: "ScreenDebug_preset_" + modelData
                        text: modelData
                        highlighted: debug.presetOverride === modelData
                        onTapped: debug.choosePreset(modelData)
                    }
                }
            }
            Text { textFormat: Text.PlainText; text: "Current theme: " + debug.currentTheme; color: Looks.debug.text; font.pixelSize: 16 * Units.sf }
            Flow {
                width: body.width
                spacing: 8 * Units.sw
                Repeater {
                    model: debug.themeChoices
                    DebugButton {
                        required property string modelData
                        objectName: "ScreenDebug_theme_" + modelData
                        text: modelData
                        highlighted: debug.themeOverride === modelData
                        onTapped: debug.chooseTheme(modelData)
                    }
                }
            }
            DebugSwitch {
                objectName: "ScreenDebug_useDefaultConfig"
                width: body.width
                text: "Использовать стандартный конфиг"
                checked: debug.useDefaultConfig
                onToggled: function (value) { debug.setUseDefaultConfig(value) }
            }
            Column {
                visible: !debug.useDefaultConfig
                width: body.width
                spacing: 10 * Units.sh
                DebugField {
                    width: body.width
                    label: "Url"
                    maxLines: 5
                    text: debug.configUrl
                    onEdited: function (text) { debug.configUrl = text }
                }
                DebugField {
                    objectName: "ScreenDebug_secret"
                    width: body.width
                    label: "Secret"
                    secret: true
                    text: debug.configSecret
                    onEdited: function (text) { debug.configSecret = text }
                }
                DebugButton {
                    text: "Загрузить конфиг"
                    onTapped: debug.loadConfig()
                }
                DebugButton {
                    visible: debug.backendConfigInUse
                    text: "Использовать встроенный конфиг"
                    onTapped: debug.useBuiltInConfig()
                }
            }

            Rectangle { width: body.width; height: 1; color: Looks.debug.line }
            WidgetDebugFigma {
                width: body.width
                model: debug
            }

            Rectangle { width: body.width; height: 1; color: Looks.debug.line }
            Text { textFormat: Text.PlainText; text: "Замедление запросов"; color: Looks.debug.text; font.pixelSize: 20 * Units.sf; font.bold: true }
            DebugSwitch {
                width: body.width
                text: "Замедлять запросы"
                checked: debug.slowRequests
                onToggled: function (value) { debug.setSlowRequests(value) }
            }
            DebugField {
                width: body.width
                label: "url или его часть"
                text: debug.slowRequestsUrl
                onEdited: function (text) { debug.editSlowRequestsUrl(text) }
            }
            DebugField {
                width: body.width
                label: "Миллисекунды (1сек = 1000мс)"
                inputHints: Qt.ImhDigitsOnly
                text: debug.slowRequestsMs
                onEdited: function (text) { debug.editSlowRequestsMs(text) }
            }

            Rectangle { width: body.width; height: 1; color: Looks.debug.line }
            Text { textFormat: Text.PlainText; text: "Разное"; color: Looks.debug.text; font.pixelSize: 20 * Units.sf; font.bold: true }
            DebugSwitch {
                width: body.width
                text: "Сохранять логи в файл"
                checked: debug.savedLogsInFile
                onToggled: debug.switchSavedLogsInFile()
            }
            DebugButton {
                objectName: "ScreenDebug_reset"
                text: "Сбросить"
                onTapped: debug.reset()
            }
        }
    }

    Loader {
        id: logsLoader
        anchors.fill: parent
        active: false
        sourceComponent: ScreenLogs {
            onClosed: logsLoader.active = false
        }
    }
}
