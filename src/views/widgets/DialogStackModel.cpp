/*
 * Presents the dialogs to the view as list rows, announcing each insertion and removal around the
 * change itself; a closing dialog keeps its row until remove().
 */
#include "views/widgets/DialogStackModel.h"

#include "views/widgets/GeneralDialogModel.h"

int DialogStackModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

QVariant DialogStackModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count() || role != DialogRole) return {};
  return QVariant::fromValue(static_cast<QObject*>(dialogs_.at(index.row())));
}

QHash<int, QByteArray> DialogStackModel::roleNames() const {
  return {{DialogRole, "dialog"}};
}

GeneralDialogModel* DialogStackModel::top() const {
  // Searches from the end: with A, B, C open and C closing, the result is B.
  for (auto it = dialogs_.crbegin(); it != dialogs_.crend(); ++it)
    if (!(*it)->closing()) return *it;
  return nullptr;
}

void DialogStackModel::append(GeneralDialogModel* dialog) {
  beginInsertRows({}, count(), count());
  dialogs_.append(dialog);
  endInsertRows();
  emit countChanged();
}

void DialogStackModel::remove(GeneralDialogModel* dialog) {
  const int row = static_cast<int>(dialogs_.indexOf(dialog));
  // A dialog that is not listed is ignored, without any signal.
  if (row < 0) return;
  beginRemoveRows({}, row, row);
  dialogs_.removeAt(row);
  endRemoveRows();
  emit countChanged();
}
