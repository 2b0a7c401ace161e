#include "app/App.h"
#include "app/LaunchOptions.h"
#include "branding/config/ConfigProduct.h"
#include "support/app/GuardedApplication.h"
#include "support/app/MemoryTuning.h"
#include "support/app/QuitSignals.h"
#include "views/QmlModule.h"

#include <iostream>

int main(int argc, char** argv) {
  // Answered before the application object exists: no display server is needed for them.
  if (const auto code = LaunchOptions::answer(argc, argv, std::cout, std::cerr)) return *code;
  MemoryTuning::returnLargeBlocksToSystem();
  GuardedApplication application(argc, argv);
  QuitSignals quitSignals;
  QmlModule::registerTypes();
  QStringList args = application.arguments();
  args.removeFirst();
  int code = 0;
  {
    // The root view and the services go before the application object.
    App app;
    if (!app.start(std::make_shared<ConfigProduct>(ConfigProduct::load()), args,
                   {QmlModule::fileUrl(QStringLiteral("views/Main.qml")), &QmlModule::setUpEngine}))
      return LaunchOptions::exitAlreadyRunning;
    code = application.exec();
  }
  return code;
}
