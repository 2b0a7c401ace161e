// The display's start-up exactly as main() runs it (application object, QML types, App
// with the product configuration and the given arguments, root view), ended the moment
// the root window presents its first frame. The process's wall time is then process
// start to first frame; compare it with `bench_minimal_quick --exit-on-first-frame`
// (bench/scripts/startup.sh pairs the two).
//
//   bench_display_first_frame [launch payload JSON]
//
// With BENCH_ITEM_CENSUS=1 it prints to standard error, at that frame, how many items of
// each type exist and how many of them are hidden: what the first frame builds but does
// not draw.
#include "app/App.h"
#include "bench/common/FirstFrameStamp.h"
#include "branding/config/ConfigProduct.h"
#include "support/app/GuardedApplication.h"
#include "support/app/MemoryTuning.h"
#include "support/app/QuitSignals.h"
#include "views/QmlModule.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

// Items by type name: (all, hidden). A hidden parent hides its children.
void countItems(const QQuickItem* item, bool parentVisible, std::map<QString, std::pair<int, int>>& counts) {
  const bool shown = parentVisible && item->isVisible();
  auto& entry = counts[QString::fromLatin1(item->metaObject()->className())];
  ++entry.first;
  if (!shown) ++entry.second;
  for (const QQuickItem* child : item->childItems()) countItems(child, shown, counts);
}

void printItemCensus(QQuickWindow* window) {
  std::map<QString, std::pair<int, int>> counts;
  countItems(window->contentItem(), true, counts);
  int all = 0;
  int hidden = 0;
  for (const auto& [name, entry] : counts) {
    std::fprintf(stderr, "census %-48s %4d %4d hidden\n", qPrintable(name), entry.first, entry.second);
    all += entry.first;
    hidden += entry.second;
  }
  std::fprintf(stderr, "census items %d, of them hidden %d\n", all, hidden);
}

}  // namespace

int main(int argc, char** argv) {
  MemoryTuning::returnLargeBlocksToSystem();
  GuardedApplication application(argc, argv);
  QuitSignals quitSignals;
  QmlModule::registerTypes();
  QStringList args = application.arguments();
  args.removeFirst();
  App app;
  app.start(std::make_shared<ConfigProduct>(ConfigProduct::load()), args,
            {QmlModule::fileUrl(QStringLiteral("views/Main.qml")), &QmlModule::setUpEngine});
  QQuickWindow* window = App::window();
  if (!window) {
    std::fprintf(stderr, "bench_display_first_frame: no root window\n");
    return 1;
  }
  // Connected after the App's own first-frame handler, which therefore still runs.
  const bool census = qEnvironmentVariableIntValue("BENCH_ITEM_CENSUS") == 1;
  QObject::connect(window, &QQuickWindow::frameSwapped, [window, census] {
    printFirstFrameStamp();
    if (census) printItemCensus(window);
    std::fflush(nullptr);
    std::_Exit(0);
  });
  return application.exec();
}
