/*
 * Flattens a debug payload into list rows for QML and writes the filtered payload to a text file.
 * rebuild() is the one place where rows_ changes; the constructor and setSearch() run it, and
 * views read the result through rowCount() and data(). Search marks are added only when data() is
 * asked for text, so rows_ stays plain. share() filters the payload again with the same search_
 * and does not use the rows.
 */
#include "views/debug/DebugDataViewModel.h"

#include "app/dialogs/Dialogs.h"
#include "views/debug/SearchHighlight.h"
#include "support/libs/logger/Log.h"
#include "support/utils/AppPaths.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

namespace {

// Depth first, a group before its children, so that indenting by depth is enough to draw the tree:
// a group "a" holding b = 1 gives "a" at depth 0, then "b: 1" at depth 1.
void appendRows(const DebugValue& value, int depth, std::vector<std::tuple<QString, int, bool>>& out) {
  if (value.isGroup) {
    out.emplace_back(value.key, depth, true);
    for (const DebugValue& child : value.children) appendRows(child, depth + 1, out);
  } else {
    out.emplace_back(value.key + QStringLiteral(": ") + value.value, depth, false);
  }
}

}  // namespace

DebugDataViewModel::DebugDataViewModel(DebugPayload payload, QObject* parent)
    : QAbstractListModel(parent), payload_(std::move(payload)) {
  rebuild();
}

int DebugDataViewModel::rowCount(const QModelIndex& parent) const {
  // Rows have no children in the model; nesting shows only through DepthRole.
  return parent.isValid() ? 0 : count();
}

QVariant DebugDataViewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const Row& row = rows_[static_cast<size_t>(index.row())];
  switch (role) {
    case TextRole: return highlighted(row.text, search_);
    case DepthRole: return row.depth;
    case GroupRole: return row.group;
    default: return {};
  }
}

QHash<int, QByteArray> DebugDataViewModel::roleNames() const {
  return {{TextRole, "text"}, {DepthRole, "depth"}, {GroupRole, "group"}};
}

void DebugDataViewModel::setSearch(const QString& text) {
  const QString lower = text.toLower();
  // Compared after lower-casing, so changing "ab" to "AB" neither rebuilds nor signals.
  if (lower == search_) return;
  search_ = lower;
  rebuild();
  // This also notifies count, so it has to come after the rebuild for bindings to read the new
  // number.
  emit searchChanged();
}

QString DebugDataViewModel::plainText(int row) const {
  return row >= 0 && row < count() ? rows_[static_cast<size_t>(row)].text : QString();
}

void DebugDataViewModel::rebuild() {
  // rows_ may change only between the begin and end calls, which tell attached views to drop their
  // indexes and read everything anew.
  beginResetModel();
  rows_.clear();
  for (const DebugItem& item : payload_.filtered(search_)) {
    std::vector<std::tuple<QString, int, bool>> flat;
    for (const DebugValue& value : item.values()) appendRows(value, 0, flat);
    for (auto& [text, depth, group] : flat) rows_.push_back({text, depth, group});
  }
  endResetModel();
}

QString DebugDataViewModel::highlighted(const QString& text, const QString& search) {
  return SearchHighlight::html(text, search);
}

QString DebugDataViewModel::share() {
  const QString dir = AppPaths::documentsDir();
  QDir().mkpath(dir);
  const QString path = QDir(dir).filePath(QStringLiteral("debug.txt"));
  QFile file(path);
  const QByteArray text = DebugPayload::toText(payload_.title(), payload_.filtered(search_)).toUtf8();
  // The order counts: the file is emptied on opening, then limited to its owner, and only then
  // given the text. A short write is treated as a failure too.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(text) != text.size()) {
    logE(QStringLiteral("debug.txt не записан"), file.errorString());
    Dialogs::current().showNotice(QStringLiteral("Не удалось записать debug.txt"), Dialogs::NoticeKind::Error);
    return {};
  }
  file.close();
  // A plain QCoreApplication has no clipboard; the file is still written and the notice shown.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QGuiApplication::clipboard()->setText(QDir::toNativeSeparators(path));
  Dialogs::current().showNotice(QStringLiteral("Скопировано: ") + QDir::toNativeSeparators(path), Dialogs::NoticeKind::Message);
  return path;
}
