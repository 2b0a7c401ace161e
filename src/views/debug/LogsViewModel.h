#pragma once

#include "support/libs/logger/LogFilters.h"
#include "support/libs/logger/LogItem.h"
#include "views/common/ViewServices.h"

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The log viewer: the cached lines of this run (newest first), then the lines of the log
// file, filtered by the label chips and the search text. Lines can be expanded, copied,
// handed on and all of them saved to a file.
class LogsViewModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
  Q_PROPERTY(QVariantList chips READ chips NOTIFY chipsChanged)
  Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
  Q_PROPERTY(int count READ count NOTIFY shownChanged)
  Q_PROPERTY(QString proposedFileName READ proposedFileName CONSTANT)

 public:
  static constexpr int kShortText = 200;
  static constexpr int kLongText = 2000;

  enum Roles {
    TimeRole = Qt::UserRole + 1,
    TextRole,
    ColorRole,
    KindRole,  // "title", "text", "request"
    ExpandedRole,
    UrlRole,
    UrlColorRole,
    CodeRole,
    HeadersRole,
    BodyRole,
    PreviousRunRole,
    // The same texts escaped for Text.StyledText, with the search matches in red.
    TextHtmlRole,
    UrlHtmlRole,
    DetailsHtmlRole,
  };

  explicit LogsViewModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  ViewServices* services() const { return services_; }
  void setServices(ViewServices* services);
  QVariantList chips() const;
  QString search() const { return search_; }
  void setSearch(const QString& text);
  int count() const { return static_cast<int>(shown_.size()); }
  QString proposedFileName() const { return proposedFileName_; }

  // The lines of the console cache, newest first.
  Q_INVOKABLE void load();
  // After the first frame: the log file's lines (when file logging is on), the titles,
  // and the "Request" label included.
  Q_INVOKABLE void loadFile();
  // Replaces the items (tests and load()), then filters.
  void setItems(std::vector<LogItem> items);

  Q_INVOKABLE void tapChip(const QString& label);
  Q_INVOKABLE void longPressChip(const QString& label);
  Q_INVOKABLE void toggle(int row);
  Q_INVOKABLE void copy(int row);
  // On the desktop, handing a line on copies it as well.
  Q_INVOKABLE void share(int row);
  // Writes every raw line (unfiltered), each followed by "\n"; false when it failed.
  Q_INVOKABLE bool save(const QString& path);
  // documents folder + "/" + proposedFileName
  Q_INVOKABLE QString proposedPath() const;

  const std::vector<LogItem>& items() const { return items_; }
  const LogFilters& filters() const { return filters_; }
  const LogItem* shownItem(int row) const;

  static QColor toneColor(LogItem::Tone tone);
  // "Code: ...\nHeaders: ...\nBody: ..." of an expanded request line.
  static QString details(const LogItem& item);

 signals:
  void servicesChanged();
  void chipsChanged();
  void searchChanged();
  void shownChanged();

 private:
  void refilter();
  LimitedConsoleOutput* consoleLog() const;

  ViewServices* services_ = nullptr;
  std::vector<LogItem> items_;
  std::vector<int> shown_;
  LogFilters filters_;
  QString search_;
  QString proposedFileName_;
};
