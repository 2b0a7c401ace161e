#pragma once

#include "views/order/OrderLine.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The order lines for the list view, one entry per line with its rows. A new set of
// lines changes only the entries that differ, so a growing order inserts its new line
// and leaves the others alone.
class OrderLinesModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  enum Role { RowsRole = Qt::UserRole + 1, IsFirstRole, IsLastRole, BottomRole };

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void setLines(std::vector<OrderLine> lines);
  const std::vector<OrderLine>& lines() const { return lines_; }

 private:
  std::vector<OrderLine> lines_;
};
