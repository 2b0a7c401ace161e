#pragma once

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

// One run of "guest-display-cli render" for a context: the picture and the scene's visible
// items, for tests that check a screen through the renderer.
struct CliRender {
  int exitCode = -1;
  QByteArray err;
  QImage image;
  QJsonArray items;

  // Renders the context JSON (none when empty) with the extra arguments (--preset, --size...).
  static CliRender run(const QByteArray& context, const QStringList& arguments = {});
  // Applies the contexts in order (--step-ms apart, 500 unless the arguments say) and renders
  // the state after the last one.
  static CliRender runSequence(const QList<QByteArray>& contexts, const QStringList& arguments = {});

  // The items drawn inside the named widget (texts, images, icons, codes), in reading order.
  QList<QJsonObject> inside(const QString& widget) const;
  // The named widget's own entry; empty when it is not on screen.
  QJsonObject widget(const QString& name) const;
  // The first text item inside the widget that reads exactly the text; empty when none.
  QJsonObject text(const QString& widget, const QString& text) const;
  // Every text item's text, anywhere on screen.
  QStringList texts() const;
  // The pixel colour at a point of the picture.
  QColor pixel(int x, int y) const;
};
