#pragma once

#include "support/utils/Future.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class ToolsEventBus;
class ToolsStorage;
class QNetworkReply;

// The design-mockup overlay's settings and picture: the stored switch and frame link, and
// the PNG of that frame rendered by the Figma REST API with the deployment's token.
class ToolsFigma {
 public:
  static constexpr qint64 kMaxImageBytes = 50 * 1024 * 1024;
  // The settings keys of the switch and the frame link.
  static constexpr const char* enabledKey = "ToolsFigma.figmaEnabledKey";
  static constexpr const char* urlKey = "ToolsFigma.figmaUrlKey";

  struct Target {
    QString fileKey;
    QString nodeId;  // "1:2" ("-" of the link's node-id replaced by ":")
  };

  // The switch and the link are kept in `storage`; an EventFigmaUpdate goes on `events`
  // whenever the switch, the link or the picture changed.
  ToolsFigma(ToolsStorage& storage, ToolsEventBus& events);
  ~ToolsFigma();

  // The token is a credential: kept in memory, sent only as the X-Figma-Token header.
  void init(const QString& figmaToken, const QString& apiBaseUrl = QStringLiteral("https://api.figma.com"),
            const QString& caCertificatesFile = {});

  bool isFigmaEnabled() const;
  void setFigmaEnabled(bool value);
  QString getFigmaUrl() const;
  // Stores the link, makes it current and loads its picture; the future ends with the
  // picture, or none when the load failed (the error is kept in error()). A result for a
  // link that is no longer current changes nothing.
  Future<std::optional<QByteArray>> setFigmaUrl(const QString& link);

  const QString& currentUrl() const { return currentUrl_; }
  bool loading() const { return loading_; }
  const std::optional<QByteArray>& image() const { return image_; }
  const std::optional<QString>& error() const { return error_; }

  // The file key (second path segment) and node id of a frame link; none when missing.
  static std::optional<Target> parseLink(const QString& link);

 private:
  void load(const QString& link, Promise<std::optional<QByteArray>> promise, int generation);
  void requestImage(const QString& imageUrl, Promise<std::optional<QByteArray>> promise, int generation);
  void finish(int generation, Promise<std::optional<QByteArray>>& promise, std::optional<QByteArray> image,
              std::optional<QString> error);
  QNetworkReply* get(const QString& url, bool withToken);

  ToolsStorage& storage_;
  ToolsEventBus& events_;
  QString token_;
  QString apiBaseUrl_ = QStringLiteral("https://api.figma.com");
  QString caFile_;
  QString currentUrl_;
  bool loading_ = false;
  std::optional<QByteArray> image_;
  std::optional<QString> error_;
  int generation_ = 0;
  std::unique_ptr<QNetworkAccessManager> network_;
};
