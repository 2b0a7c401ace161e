/*
 * Exercises the process-wide Registry through its public templates: lazy and ready-made
 * singletons, factories with and without arguments, removal, and the errors for misuse. Counted
 * tallies constructions and destructions in static counters, so a test can tell when an object is
 * built or let go. The registry and the counters are shared by the whole binary, so init() clears
 * both before each test function and no test depends on the one before it.
 */
#include "support/app/Registry.h"

#include <QtTest>

namespace {
struct Counted {
  static inline int built = 0;
  static inline int destroyed = 0;
  Counted() { ++built; }
  ~Counted() { ++destroyed; }
};
struct Pair {
  Pair(int a, QString b) : a(a), b(std::move(b)) {}
  int a;
  QString b;
};
}  // namespace

class TestRegistry : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    // The reset comes first: if it drops a singleton left by the previous test, that destructor
    // still counts, and the next line then zeroes it.
    Registry::instance().reset();
    Counted::built = Counted::destroyed = 0;
  }

  void lazySingletonIsBuiltOnceOnFirstLookup() {
    auto& registry = Registry::instance();
    registry.registerLazySingleton<Counted>([] { return std::make_shared<Counted>(); });
    QCOMPARE(Counted::built, 0);
    Counted* first = &registry.get<Counted>();
    QCOMPARE(&registry.get<Counted>(), first);
    QCOMPARE(Counted::built, 1);
    QVERIFY(registry.isBuilt<Counted>());
  }

  void factoryBuildsAnewOnEveryLookup() {
    auto& registry = Registry::instance();
    registry.registerFactory<Counted>([] { return std::make_shared<Counted>(); });
    auto a = registry.create<Counted>();
    auto b = registry.create<Counted>();
    QVERIFY(a != b);
    QCOMPARE(Counted::built, 2);
    // A type registered as a factory has no shared instance to refer to, so get() throws.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.get<Counted>());
  }

  void factoryWithTwoParameters() {
    auto& registry = Registry::instance();
    registry.registerFactoryParam<Pair, int, QString>(
        [](int a, QString b) { return std::make_shared<Pair>(a, std::move(b)); });
    auto pair = registry.create<Pair, int, QString>(7, QStringLiteral("x"));
    QCOMPARE(pair->a, 7);
    QCOMPARE(pair->b, QStringLiteral("x"));
  }

  void unregisterReleasesTheSingletonAndAllowsRegisteringAgain() {
    auto& registry = Registry::instance();
    registry.registerLazySingleton<Counted>([] { return std::make_shared<Counted>(); });
    registry.get<Counted>();
    registry.unregister<Counted>();
    // The registry held the only share, since get() gave out a reference, so unregistering
    // destroys the object at once.
    QCOMPARE(Counted::destroyed, 1);
    QVERIFY(!registry.isRegistered<Counted>());
    registry.registerSingleton<Counted>(std::make_shared<Counted>());
    // One build by the lazy lookup plus the object passed in here make 2.
    QCOMPARE(Counted::built, 2);
  }

  void misuseIsAProgrammingError() {
    auto& registry = Registry::instance();
    QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.get<Counted>());
    registry.registerLazySingleton<Counted>([] { return std::make_shared<Counted>(); });
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             registry.registerLazySingleton<Counted>([] { return std::make_shared<Counted>(); }));
    registry.unregister<Counted>();
    QVERIFY_THROWS_EXCEPTION(std::logic_error, registry.unregister<Counted>());
  }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "test_registry.moc"
