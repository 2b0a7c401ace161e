#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The pictures the simulated restaurant serves: greeting slides, promotion banners,
// dishes and a guest avatar, drawn once on first request and kept as PNG.
class SimImages {
 public:
  static QStringList names();
  std::optional<QByteArray> png(const QString& name);

 private:
  QHash<QString, QByteArray> cache_;
};
