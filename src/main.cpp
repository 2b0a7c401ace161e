#include "app/App.h"
#include "branding/config/ConfigProduct.h"

#include "support/app/GuardedApplication.h"

int main(int argc, char** argv) {
  GuardedApplication application(argc, argv);
  QStringList args = application.arguments();
  args.removeFirst();
  App::start(std::make_shared<ConfigProduct>(ConfigProduct::load()), args);
  return application.exec();
}
