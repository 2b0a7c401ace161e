/*
 * Builds the rows of a log list from two stores: items_ holds the parsed lines, and shown_ holds
 * the indexes into items_ that pass the label filters and the search text. load() replaces the
 * items with the console cache and loadFile() appends to them, so load() has to come first. A
 * change to the items, the labels or the search must end in refilter(), since shown_ would
 * otherwise point at the wrong items. Views and row actions reach an item through shownItem(),
 * which turns a visible row into an item.
 */
#include "views/debug/LogsViewModel.h"

#include "app/dialogs/Dialogs.h"
#include "support/libs/logger/LimitedConsoleOutput.h"
#include "support/libs/logger/LimitedFileOutput.h"
#include "support/libs/logger/Log.h"
#include "support/utils/AppPaths.h"
#include "views/looks/DebugLook.h"
#include "views/debug/SearchHighlight.h"

#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>

namespace {

const QString kLogFile = QStringLiteral("app_logs.txt");

// Limits what a row lays out: a line of 5000 characters gives its first 200 when collapsed and
// 2000 when expanded, while a shorter one comes back whole.
QString cut(const QString& text, bool expanded) {
  return text.left(expanded ? LogsViewModel::kLongText : LogsViewModel::kShortText);
}

// A payload that was parsed as JSON is printed with an indent of two; otherwise its raw text is
// shown unchanged.
QString pretty(const std::optional<Json>& json, const QString& raw) {
  return json ? QString::fromStdString(json->dump(2)) : raw;
}

// The clipboard exists only with a GUI application. Under a plain QCoreApplication, or with no
// application, the cast gives null and nothing is copied.
void toClipboard(const QString& text) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::clipboard()->setText(text);
}

}  // namespace

// The file name takes its milliseconds from the moment of construction, so proposedPath() stays
// the same for the life of this object and a second save there replaces the first.
LogsViewModel::LogsViewModel(QObject* parent)
    : QAbstractListModel(parent),
      filters_({QStringLiteral("Request"), QStringLiteral("ToolsStorage"), QString()}),
      proposedFileName_(QStringLiteral("logs-") + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".txt")) {}

// A flat list: a valid parent is itself a row and has no children.
int LogsViewModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count();
}

// The row is a position in shown_, not in items_: with shown_ = {0, 3, 7}, row 1 is items_[3].
// Out-of-range rows give null. The pointer holds only until items_ is next changed, as appending
// may move the items.
const LogItem* LogsViewModel::shownItem(int row) const {
  if (row < 0 || row >= count()) return nullptr;
  return &items_[static_cast<size_t>(shown_[static_cast<size_t>(row)])];
}

QColor LogsViewModel::toneColor(LogItem::Tone tone) {
  switch (tone) {
    case LogItem::Tone::Red: return DebugLook::red();
    case LogItem::Tone::Yellow: return DebugLook::yellow();
    case LogItem::Tone::Blue: return DebugLook::blue();
    // White takes the ordinary text colour after the switch, as would a value outside the enum.
    case LogItem::Tone::White: break;
  }
  return DebugLook::text();
}

// An invalid index has row -1, so shownItem() returns null and the view gets an empty value.
QVariant LogsViewModel::data(const QModelIndex& index, int role) const {
  const LogItem* item = shownItem(index.row());
  if (!item) return {};
  switch (role) {
    case TimeRole: return item->time;
    case TextRole: return cut(item->text, item->expanded);
    case ColorRole: return toneColor(item->tone());
    case KindRole:
      return item->kind == LogItem::Kind::Title     ? QStringLiteral("title")
             : item->kind == LogItem::Kind::Request ? QStringLiteral("request")
                                                     : QStringLiteral("text");
    case ExpandedRole: return item->expanded;
    case UrlRole: return cut(item->url, item->expanded);
    // The URL has its own colour rule, separate from the tone of the row: red for a failed
    // request, blue otherwise.
    case UrlColorRole: return toneColor(item->isRequestError() ? LogItem::Tone::Red : LogItem::Tone::Blue);
    case CodeRole: return item->code;
    case HeadersRole: return pretty(item->headersJson, item->headers);
    case BodyRole: return pretty(item->dataJson, item->data);
    case PreviousRunRole: return item->previousRun;
    // The text is cut before the markup is added, so no tag or entity is split in half. A match
    // beyond the cut is therefore not coloured until the row is expanded.
    case TextHtmlRole: return SearchHighlight::html(cut(item->text, item->expanded), search_);
    case UrlHtmlRole: return SearchHighlight::html(cut(item->url, item->expanded), search_);
    case DetailsHtmlRole: return SearchHighlight::html(details(*item), search_);
    default: return {};
  }
}

// Headers and body are not passed through cut(), so these details can be far longer than
// kLongText.
QString LogsViewModel::details(const LogItem& item) {
  return QStringLiteral("Code: ") + item.code + QStringLiteral("\nHeaders: ") + pretty(item.headersJson, item.headers) +
         QStringLiteral("\nBody: ") + pretty(item.dataJson, item.data);
}

QHash<int, QByteArray> LogsViewModel::roleNames() const {
  return {{TimeRole, "time"},         {TextRole, "text"},         {ColorRole, "toneColor"}, {KindRole, "kind"},
          {ExpandedRole, "expanded"}, {UrlRole, "url"},           {UrlColorRole, "urlColor"}, {CodeRole, "code"},
          {HeadersRole, "headers"},   {BodyRole, "body"},         {PreviousRunRole, "previousRun"},
          {TextHtmlRole, "textHtml"}, {UrlHtmlRole, "urlHtml"},   {DetailsHtmlRole, "detailsHtml"}};
}

// The two flags are never both true; a label that is neither included nor excluded has both false.
QVariantList LogsViewModel::chips() const {
  QVariantList list;
  for (const QString& label : filters_.labels()) {
    const LogFilters::State state = filters_.state(label);
    list.append(QVariantMap{{QStringLiteral("label"), label},
                            {QStringLiteral("included"), state == LogFilters::State::Included},
                            {QStringLiteral("excluded"), state == LogFilters::State::Excluded}});
  }
  return list;
}

// The search is kept in lower case, and the comparison uses that form: going from "error" to
// "Error" neither signals nor filters again. The search property reads back the lowered text.
void LogsViewModel::setSearch(const QString& text) {
  const QString lower = text.toLower();
  if (lower == search_) return;
  search_ = lower;
  emit searchChanged();
  refilter();
}

// Handing in the services reads no lines; load() and loadFile() are called separately.
void LogsViewModel::setServices(ViewServices* services) {
  if (services == services_) return;
  services_ = services;
  emit servicesChanged();
}

LimitedConsoleOutput* LogsViewModel::consoleLog() const {
  return services_ ? services_->consoleLog : nullptr;
}

void LogsViewModel::load() {
  std::vector<LogItem> items;
  if (LimitedConsoleOutput* console = consoleLog()) {
    const auto events = console->getCash();
    // The cache is walked from its end to put the newest line in row 0.
    for (auto it = events.rbegin(); it != events.rend(); ++it) items.push_back(LogItem::parse(it->text()));
  }
  setItems(std::move(items));
}

void LogsViewModel::loadFile() {
  // Without a file log this block is skipped, but the closing title and the "Request" filter below
  // still apply.
  if (LimitedFileOutput* fileLog = services_ ? services_->fileLog : nullptr) {
    const FileSource file(QDir(AppPaths::documentsDir()).filePath(kLogFile));
    const QStringList lines = file.isExist() ? file.readLines() : QStringList();
    if (!lines.isEmpty()) {
      items_.push_back(LogItem::title(QStringLiteral("Old session logs\nLines count[%1]\nMax Cash Size[%2]")
                                          .arg(lines.size())
                                          .arg(fileLog->limits().maxRows)));
      // Like the cache, the file is read from its last line back, so the list keeps running from
      // new to old below the title.
      for (auto it = lines.crbegin(); it != lines.crend(); ++it) items_.push_back(LogItem::parse(*it, true));
    }
  }
  // The count is taken before this title is appended, and it includes the earlier title: 10 cached
  // lines, the old session title and 5 file lines give 16. Calling loadFile() again without load()
  // would append the file's lines and another closing title.
  items_.push_back(LogItem::title(QStringLiteral("Logs End\nLines count[%1]\nMax Cash Size[%2]")
                                      .arg(items_.size())
                                      .arg(consoleLog() ? consoleLog()->maxSize() : 0)));
  filters_.include(QStringLiteral("Request"));
  emit chipsChanged();
  refilter();
}

void LogsViewModel::setItems(std::vector<LogItem> items) {
  items_ = std::move(items);
  refilter();
}

// shown_ must change between the begin and end calls, because the view may not read rows while
// their number and meaning shift. shownChanged follows for bindings to count, which a model reset
// does not notify.
void LogsViewModel::refilter() {
  beginResetModel();
  shown_ = filters_.shown(items_, search_);
  endResetModel();
  emit shownChanged();
}

void LogsViewModel::tapChip(const QString& label) {
  filters_.tap(label);
  emit chipsChanged();
  refilter();
}

void LogsViewModel::longPressChip(const QString& label) {
  filters_.longPress(label);
  emit chipsChanged();
  refilter();
}

void LogsViewModel::toggle(int row) {
  if (!shownItem(row)) return;
  // shownItem() gives a const item, so the same lookup is repeated here for a writable one. The
  // flag lives in the item rather than the row, so it survives filtering.
  LogItem& item = items_[static_cast<size_t>(shown_[static_cast<size_t>(row)])];
  item.expanded = !item.expanded;
  // No roles are named, so the view reads them all again; the cut texts and their highlighted
  // forms depend on the flag too.
  emit dataChanged(index(row), index(row));
}

void LogsViewModel::copy(int row) {
  const LogItem* item = shownItem(row);
  if (!item) return;
  // The raw line is copied, not the shortened text that the row shows.
  toClipboard(item->raw);
  Dialogs::current().showNotice(QStringLiteral("Скопировано"), Dialogs::NoticeKind::Message);
}

void LogsViewModel::share(int row) {
  copy(row);
}

QString LogsViewModel::proposedPath() const {
  return QDir(AppPaths::documentsDir()).filePath(proposedFileName_);
}

// Saves items_ rather than shown_, so the filters and the search have no effect on the file. A
// blank path returns false without a notice.
bool LogsViewModel::save(const QString& path) {
  if (path.trimmed().isEmpty()) return false;
  QString text;
  for (const LogItem& item : items_) text += item.raw + u'\n';
  const QByteArray bytes = text.toUtf8();
  QFile file(path.trimmed());
  // The order matters: the file is opened, then restricted to its owner, and the log text is
  // written only after that succeeds. The written count is compared in UTF-8 bytes, not
  // characters, since a Cyrillic letter takes two.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(bytes) != bytes.size()) {
    logE(QStringLiteral("Логи не сохранены"), file.errorString());
    Dialogs::current().showNotice(QStringLiteral("Не удалось сохранить: ") + file.errorString(), Dialogs::NoticeKind::Error);
    return false;
  }
  Dialogs::current().showNotice(QStringLiteral("Saved"), Dialogs::NoticeKind::Message);
  return true;
}
