#include "app/App.h"
#include "branding/config/ConfigProduct.h"
#include "support/app/GuardedApplication.h"
#include "support/app/MemoryTuning.h"
#include "support/app/QuitSignals.h"
#include "views/QmlModule.h"

int main(int argc, char** argv) {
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
    app.start(std::make_shared<ConfigProduct>(ConfigProduct::load()), args,
              {QmlModule::fileUrl(QStringLiteral("views/Main.qml")), &QmlModule::setUpEngine});
    code = application.exec();
  }
  return code;
}
