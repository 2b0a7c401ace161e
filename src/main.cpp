#include "app/App.h"
#include "config/ConfigProduct.h"

#include "app/GuardedApplication.h"

int main(int argc, char** argv) {
  GuardedApplication application(argc, argv);
  QStringList args = application.arguments();
  args.removeFirst();
  App::start(std::make_shared<ConfigProduct>(ConfigProduct::load()), args);
  return application.exec();
}
