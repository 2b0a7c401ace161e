#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QtTest>

// Finding and driving the display's items the way an operator sees them: only what is
// drawn (visible, not transparent) counts.
namespace ScreenDriver {

inline QQuickItem* visibleItem(QQuickItem* root, const QString& name) {
  if (!root || !root->isVisible() || root->opacity() <= 0) return nullptr;
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = visibleItem(child, name)) return found;
  return nullptr;
}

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

inline QPoint centreOf(QQuickItem* item) {
  return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// True when the keyboard goes to item or one of its children.
inline bool hasKeyboard(QQuickWindow* window, QQuickItem* item) {
  QQuickItem* focused = window->activeFocusItem();
  return item && focused && (focused == item || item->isAncestorOf(focused));
}

}  // namespace ScreenDriver
