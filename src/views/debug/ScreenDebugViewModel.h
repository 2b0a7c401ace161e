#pragma once

#include "support/tools/ToolsEventBus.h"
#include "views/common/ViewServices.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The service screen: preset and theme overrides, the default-configuration switch, the
// configuration backend fields, the mockup overlay, slow requests, file logging and reset.
// Every switch and text is read from and written to its service; the fields are filled
// once when the screen opens (its services are handed in).
class ScreenDebugViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
  Q_PROPERTY(QString currentPreset READ currentPreset NOTIFY designChanged)
  Q_PROPERTY(QString currentTheme READ currentTheme NOTIFY designChanged)
  Q_PROPERTY(QString presetOverride READ presetOverride NOTIFY designChanged)
  Q_PROPERTY(QString themeOverride READ themeOverride NOTIFY designChanged)
  Q_PROPERTY(QStringList presetChoices READ presetChoices CONSTANT)
  Q_PROPERTY(QStringList themeChoices READ themeChoices CONSTANT)
  Q_PROPERTY(bool useDefaultConfig READ useDefaultConfig NOTIFY switchesChanged)
  Q_PROPERTY(bool backendConfigInUse READ backendConfigInUse NOTIFY switchesChanged)
  Q_PROPERTY(QString configUrl READ configUrl WRITE setConfigUrl NOTIFY fieldsChanged)
  Q_PROPERTY(QString configSecret READ configSecret WRITE setConfigSecret NOTIFY fieldsChanged)
  Q_PROPERTY(bool figmaEnabled READ figmaEnabled NOTIFY switchesChanged)
  Q_PROPERTY(QString figmaUrl READ figmaUrl NOTIFY fieldsChanged)
  Q_PROPERTY(bool slowRequests READ slowRequests NOTIFY switchesChanged)
  Q_PROPERTY(QString slowRequestsUrl READ slowRequestsUrl NOTIFY fieldsChanged)
  Q_PROPERTY(QString slowRequestsMs READ slowRequestsMs NOTIFY fieldsChanged)
  Q_PROPERTY(bool savedLogsInFile READ savedLogsInFile NOTIFY switchesChanged)

 public:
  static inline const QString defaultChoice = QStringLiteral("Default");
  static inline const QString resetText = QStringLiteral("Сбросить");

  explicit ScreenDebugViewModel(QObject* parent = nullptr);

  ViewServices* services() const { return services_; }
  void setServices(ViewServices* services);
  QString currentPreset() const;
  QString currentTheme() const;
  QString presetOverride() const;  // "Default" when none
  QString themeOverride() const;
  QStringList presetChoices() const;
  QStringList themeChoices() const;
  bool useDefaultConfig() const;
  bool backendConfigInUse() const;
  QString configUrl() const { return configUrl_; }
  void setConfigUrl(const QString& url);
  QString configSecret() const { return configSecret_; }
  void setConfigSecret(const QString& secret);
  bool figmaEnabled() const;
  QString figmaUrl() const { return figmaUrl_; }
  bool slowRequests() const;
  QString slowRequestsUrl() const { return slowRequestsUrl_; }
  QString slowRequestsMs() const { return slowRequestsMs_; }
  bool savedLogsInFile() const;

  Q_INVOKABLE void choosePreset(const QString& choice);
  Q_INVOKABLE void chooseTheme(const QString& choice);
  Q_INVOKABLE void setUseDefaultConfig(bool value);
  // Loads the configuration from the typed URL and Authorization value.
  Q_INVOKABLE void loadConfig();
  // Back to the built-in configuration; clears both fields and closes the screen.
  Q_INVOKABLE void useBuiltInConfig();
  Q_INVOKABLE void setFigmaEnabled(bool value);
  Q_INVOKABLE void editFigmaUrl(const QString& link);
  Q_INVOKABLE void setSlowRequests(bool value);
  Q_INVOKABLE void editSlowRequestsUrl(const QString& text);
  Q_INVOKABLE void editSlowRequestsMs(const QString& text);
  Q_INVOKABLE void switchSavedLogsInFile();
  // Asks first: the token and the pairing go only after "Сбросить" in the alert.
  Q_INVOKABLE void reset();

 signals:
  void servicesChanged();
  void designChanged();
  void switchesChanged();
  void fieldsChanged();
  // The screen should close (after returning to the built-in configuration).
  void closeRequested();

 private:
  void fillFields();
  // Null until the services are handed in: the getters read defaults until then.
  ServiceZelborDesign* design() const;
  ServiceZelborDebug* debug() const;

  ViewServices* services_ = nullptr;
  ScopedSubscription designSubscription_;
  QString configUrl_;
  QString configSecret_;
  QString figmaUrl_;
  QString slowRequestsUrl_;
  QString slowRequestsMs_;
};
