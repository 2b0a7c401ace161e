/*
 * Serves the order lines to the list view and applies a new list by position, not by identity.
 * setLines first cuts surplus rows off the end, then overwrites the rows that differ, then appends
 * the extra ones, so the view is told of each change separately.
 */
#include "views/order/OrderLinesModel.h"

int OrderLinesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(lines_.size());
}

QVariant OrderLinesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= int(lines_.size())) return {};
  const OrderLine& line = lines_[size_t(index.row())];
  switch (role) {
    case RowsRole:
      return line.rowsVariant();
    case IsFirstRole:
      return line.isFirst;
    case IsLastRole:
      return line.isLast;
    case BottomRole:
      return line.bottom;
    default:
      return {};
  }
}

QHash<int, QByteArray> OrderLinesModel::roleNames() const {
  // Delegates read the roles under these names; the line's bottom is exposed as bottomSpace.
  return {{RowsRole, "rows"}, {IsFirstRole, "isFirst"}, {IsLastRole, "isLast"}, {BottomRole, "bottomSpace"}};
}

void OrderLinesModel::setLines(std::vector<OrderLine> lines) {
  const int oldCount = int(lines_.size());
  const int newCount = int(lines.size());
  const int common = std::min(oldCount, newCount);
  // Dropping B from A, B, C removes row 2 and then rewrites row 1 from B to C.
  if (newCount < oldCount) {
    beginRemoveRows({}, newCount, oldCount - 1);
    lines_.resize(size_t(newCount));
    endRemoveRows();
  }
  for (int i = 0; i < common; ++i) {
    if (lines_[size_t(i)] == lines[size_t(i)]) continue;
    lines_[size_t(i)] = std::move(lines[size_t(i)]);
    emit dataChanged(index(i), index(i));
  }
  if (newCount > oldCount) {
    beginInsertRows({}, oldCount, newCount - 1);
    for (int i = oldCount; i < newCount; ++i) lines_.push_back(std::move(lines[size_t(i)]));
    endInsertRows();
  }
}
