// The display's start-up exactly as main() runs it (application object, QML types, App
// with the product configuration and the given arguments, root view), ended the moment
// the root window presents its first frame. The process's wall time is then process
// start to first frame; compare it with `bench_minimal_quick --exit-on-first-frame`
// (bench/scripts/startup.sh pairs the two).
//
//   bench_display_first_frame [launch payload JSON]
#include "app/App.h"
#include "bench/common/FirstFrameStamp.h"
#include "branding/config/ConfigProduct.h"
#include "support/app/GuardedApplication.h"
#include "support/app/MemoryTuning.h"
#include "support/app/QuitSignals.h"
#include "views/QmlModule.h"

#include <QQuickWindow>

#include <cstdio>
#include <cstdlib>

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
  QObject::connect(window, &QQuickWindow::frameSwapped, [] {
    printFirstFrameStamp();
    std::fflush(nullptr);
    std::_Exit(0);
  });
  return application.exec();
}
