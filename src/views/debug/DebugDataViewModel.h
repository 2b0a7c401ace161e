#pragma once

#include "support/libs/debug/DebugPayload.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The data viewer: the payload as an indented tree, filtered by the search text with its
// occurrences marked, and shared as "debug.txt" in the documents folder.
class DebugDataViewModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Opened by the debug icon")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
  Q_PROPERTY(int count READ count NOTIFY searchChanged)

 public:
  enum Roles { TextRole = Qt::UserRole + 1, DepthRole, GroupRole };

  explicit DebugDataViewModel(DebugPayload payload, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString title() const { return payload_.title(); }
  QString search() const { return search_; }
  // Lower-cased as typed.
  void setSearch(const QString& text);
  int count() const { return static_cast<int>(rows_.size()); }

  // Plain text of a row (without marks), for tests.
  QString plainText(int row) const;
  // Writes the filtered payload to "debug.txt" (0600) in the documents folder and hands it
  // on: on the desktop its path goes to the clipboard and a notice names it. Returns the path,
  // empty when the file could not be written (a notice says why).
  Q_INVOKABLE QString share();

  // Rich text of a line with every occurrence of the search text marked in red.
  static QString highlighted(const QString& text, const QString& search);

 signals:
  void searchChanged();

 private:
  struct Row {
    QString text;
    int depth;
    bool group;
  };
  void rebuild();

  DebugPayload payload_;
  QString search_;
  std::vector<Row> rows_;
};
