#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class GeneralDialogModel;

// The open dialogs, bottom first; the view draws one dialog frame per row (role "dialog").
class DialogStackModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Owned by DialogHost")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Roles { DialogRole = Qt::UserRole + 1 };

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  int count() const { return static_cast<int>(dialogs_.size()); }
  GeneralDialogModel* at(int row) const { return dialogs_.at(row); }
  // The topmost dialog that is not closing, or nullptr.
  GeneralDialogModel* top() const;
  void append(GeneralDialogModel* dialog);
  void remove(GeneralDialogModel* dialog);

 signals:
  void countChanged();

 private:
  QList<GeneralDialogModel*> dialogs_;
};
