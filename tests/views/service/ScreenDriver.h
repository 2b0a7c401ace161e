#pragma once

#include "tests/common/DisplayServices.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QtTest>

// Finding and driving the display's items the way an operator sees them: only what is
// drawn (visible, not transparent) counts.
namespace ScreenDriver {

using ::visibleItem;

// The "text" of every drawn item under root, in tree order.
inline void collectTexts(QQuickItem* root, QStringList& texts) {
  if (!root || !root->isVisible() || root->opacity() <= 0) return;
  const QVariant text = root->property("text");
  if (text.isValid()) texts << text.toString();
  for (QQuickItem* child : root->childItems()) collectTexts(child, texts);
}

inline QStringList texts(QQuickItem* root) {
  QStringList all;
  collectTexts(root, all);
  return all;
}

// How many drawn items of that name are under root.
inline int countVisible(QQuickItem* root, const QString& name) {
  if (!root || !root->isVisible() || root->opacity() <= 0) return 0;
  int count = root->objectName() == name ? 1 : 0;
  for (QQuickItem* child : root->childItems()) count += countVisible(child, name);
  return count;
}

inline QPoint centreOf(QQuickItem* item) {
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// Types text as key presses, one character at a time (Qt Test types only into widgets).
inline void typeText(QWindow* window, const QString& text) {
  for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, window, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// True when the keyboard goes to item or one of its children.
inline bool hasKeyboard(QQuickWindow* window, QQuickItem* item) {
  QQuickItem* focused = window->activeFocusItem();
  return item && focused && (focused == item || item->isAncestorOf(focused));
}

}  // namespace ScreenDriver
