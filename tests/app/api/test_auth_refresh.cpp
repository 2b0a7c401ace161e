// Token, refresh on 401 and the terminals and payloads clients against a real https
// server on loopback. Every test ends by checking that no credential reached the log.
#include "tests/app/api/TestBackend.h"
#include "branding/config/SettingsKeys.h"
#include "tests/common/TestSupport.h"

#include "app/api/AuthRestClient.h"
#include "app/api/PayloadsRestClient.h"
#include "app/api/Request.h"
#include "app/api/RequestTexts.h"
#include "app/api/TerminalsRestClient.h"
#include "support/app/Registry.h"
#include "branding/config/Config.h"
#include "support/libs/rest/RequestCanceled.h"
#include "app/services/pairing/ServiceAuth.h"
#include "app/services/link/ServicePayloads.h"
#include "support/tools/ToolsStorage.h"
#include "support/utils/AppPaths.h"
#include "support/libs/protection/SodiumDataProtection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

const QString kPassword = QStringLiteral("pw-secret-18-chars");
// cleanup() looks for these as parts of the log, so "tok-secret" also covers "tok-secret-1" and
// "tok-secret-old". A value used in a new test is covered only if it contains one of them.
const QStringList kSecrets{QStringLiteral("tok-secret"), QStringLiteral("ref-secret"), kPassword,
                           QStringLiteral("broker-secret"), QStringLiteral("pin-secret"), QStringLiteral("code-secret")};

// Only the access token varies; the refresh token is the same in each reply, so tests tell tokens
// apart by the access token alone.
QByteArray authJson(const QString& access) {
  return QStringLiteral(R"({"access_token":"%1","expires_in":300,"refresh_expires_in":1800,)"
                        R"("refresh_token":"ref-secret","token_type":"Bearer","not-before-policy":0,)"
                        R"("session_state":"s","scope":"profile"})")
      .arg(access)
      .toUtf8();
}

// Parses the same JSON that the token endpoint answers with, so a test can start with a token held
// without making a token call. An empty access token leaves just the refresh token.
AuthData authData(const QString& access) {
  const Json json = JsonReader::parse(authJson(access).toStdString());
  return AuthData::fromJson(JsonReader(json));
}

// Carries the broker password and the settings pin, so a connect reply written to the log unmasked
// would fail cleanup(). The number 7 is what refreshThenRetry() looks for in the parsed reply.
const QByteArray kConnectReply =
    R"({"id":"c1","number":7,"rabbit_mq_config":{"user":"u","password":"broker-secret","vhost":"/",)"
    R"("host":"h","port":"5671"},"config":{"data":{"session_timeout_minutes":240,"settings_pin":"pin-secret"}},)"
    R"("attributes":[],"tasks":[]})";
const QByteArray kTaskReply =
    R"({"id":"t1","terminal_id":"term","component_key":"plugin","relative_expiration":60,"method":"vistel_subscribe",)"
    R"("status":3,"result":null,"updated_at":"2024-01-01T00:00:00Z","created_at":"2024-01-01T00:00:00Z"})";
// Served by route() for payload calls and also parsed by payload(), which tests use to become
// paired without a request.
const QByteArray kPayloadReply =
    R"({"seconds_left":60,"payload":{"connection":{"terminal_id":"term","component_name":"plugin"},)"
    R"("terminal_info":{"terminal":{"id":"t","name":"T"},"terminal_group":{"id":"g","name":"G"},)"
    R"("restaurant":{"name":"R","company_name":"C","address":"A"}}}})";

RootPayload payload() {
  const Json json = JsonReader::parse(kPayloadReply.toStdString());
  return RootPayload::fromJson(JsonReader(json));
}

}  // namespace

// One server lives for the whole run, while init() and cleanup() surround each test and each data
// row. Tests steer the server through accepted_ or a handler of their own, then judge the client
// by the number of token calls, the recorded requests, the display and the log.
class TestAuthRefresh : public QObject {
  Q_OBJECT

 private:
  TestBackend backend_;
  std::unique_ptr<TestHome> home_;
  std::shared_ptr<RecordingDisplay> display_;
  // Counts the token calls and numbers the tokens handed out, so the first one in a test is
  // "tok-secret-1".
  int tokenCalls_ = 0;
  // Connect and task replies: 401 unless the request carries this header.
  QString accepted_;

  // Token calls are answered first because they must succeed whatever header they carry. With the
  // accepted_ of init(), the token of a first refresh passes; a second refresh would give
  // "tok-secret-2" and be refused, so needless refreshes show up as failures.
  TestBackend::Reply route(const TestBackend::Recorded& r) {
    if (r.path.endsWith(QLatin1String("/token"))) {
      ++tokenCalls_;
      return {200, authJson(QStringLiteral("tok-secret-%1").arg(tokenCalls_))};
    }
    if (r.authorization != accepted_) return {401, R"({"error":"unauthorized"})"};
    if (r.path.endsWith(QLatin1String("/connect"))) return {200, kConnectReply};
    if (r.path.endsWith(QLatin1String("/tasks"))) return {200, kTaskReply};
    return {200, kPayloadReply};
  }

  static QString bearer(const QString& token) { return QStringLiteral("Bearer ") + token; }

 private slots:
  // Started once, since making the certificates takes several openssl runs. A failure here makes
  // Qt Test skip the tests.
  void initTestCase() {
    const QString error = backend_.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
  }

  void init() {
    home_ = std::make_unique<TestHome>();
    display_ = RecordingDisplay::install();
    auto& registry = Registry::instance();
    auto config = std::make_shared<Config>();
    // All three services share the one server; their paths tell them apart.
    config->authBaseUrl = backend_.baseUrl();
    config->terminalsBaseUrl = backend_.baseUrl();
    config->payloadsBaseUrl = backend_.baseUrl();
    config->authPassword = kPassword;
    // The server's certificate is signed by the throw-away CA, which no system store knows, so the
    // clients have to be given its file.
    config->caCertificatesFile = backend_.caFile();
    registry.registerSingleton<Config>(config);
    ServiceAuth::registerIn(registry);
    registry.registerLazySingleton<ServicePayloads>([] { return std::make_shared<ServicePayloads>(); });
    registry.registerLazySingleton<AuthRestClient>([] { return std::make_shared<AuthRestClient>(); });
    registry.registerLazySingleton<PayloadsRestClient>([] { return std::make_shared<PayloadsRestClient>(); });
    registry.registerLazySingleton<TerminalsRestClient>([] { return std::make_shared<TerminalsRestClient>(); });
    di<ServiceAuth>().init();
    // The server outlives the single test, so its recorded requests and handler are set back here.
    backend_.clear();
    backend_.handler = [this](const TestBackend::Recorded& r) { return route(r); };
    tokenCalls_ = 0;
    accepted_ = bearer(QStringLiteral("tok-secret-1"));
  }

  void cleanup() {
    spin(50);  // late replies of cancelled calls land while the registry still exists
    // Copied before home_ is released, because the log is reached through it. The checks come
    // after the release, so a failed one does not leave the home behind.
    const QString log = home_->log->joined();
    home_.reset();
    for (const QString& secret : kSecrets) QVERIFY2(!log.contains(secret), qPrintable(secret + u'\n' + log));
  }

  // The token call, its form body, and the protected store that survives a restart.
  void tokenIsStoredProtected() {
    auto token = di<ServiceAuth>().getNewToken(false);
    QVERIFY(waitFor(token));
    QVERIFY(!token.hasError());
    QCOMPARE(QString::fromStdString(token.value()->accessToken), QStringLiteral("tok-secret-1"));
    // A single request shows that nothing else was sent along with the token call.
    QCOMPARE(backend_.requests.size(), 1);
    const TestBackend::Recorded& call = backend_.requests.first();
    QCOMPARE(call.path, QStringLiteral("/realms/master/protocol/openid-connect/token"));
    // Compared byte for byte, so the order of the form fields matters too.
    QCOMPARE(call.body, QByteArray("grant_type=password&client_id=services-cli&username=vistel-app&password=") +
                            kPassword.toUtf8());
    // The token call must not carry a bearer header of its own.
    QVERIFY(call.authorization.isEmpty());
    QVERIFY(home_->log->contains(QStringLiteral("Вызван {access_token: ***")));

    const QString stored = di<ToolsStorage>().getString(SettingsKeys::authData.name);
    QVERIFY(stored.startsWith(QLatin1String("sodium1:")));
    // Both the access and the refresh token contain "secret", so this one check covers the two.
    QVERIFY(!stored.contains(QLatin1String("secret")));
    // The key file must be readable and writable by its owner, with no right at all for the group
    // or others.
    const QFile::Permissions keyPermissions = QFile::permissions(SodiumDataProtection::defaultKeyFile());
    QVERIFY(keyPermissions.testFlag(QFile::ReadOwner) && keyPermissions.testFlag(QFile::WriteOwner));
    QVERIFY(!(keyPermissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                QFile::WriteOther | QFile::ExeOther)));

    // A second service over the same storage and key file stands for the restarted program.
    ServiceAuth restarted;
    restarted.init();
    QCOMPARE(restarted.accessToken(), QStringLiteral("tok-secret-1"));

    // An altered stored value is dropped, as on a first run.
    di<ToolsStorage>().putString(SettingsKeys::authData.name, stored.left(stored.size() - 4) + QStringLiteral("AAA="));
    // The stored text now has the same length but another ending. The new service must hold no
    // token, and the entry itself must be gone from the storage.
    ServiceAuth tampered;
    tampered.init();
    QVERIFY(!tampered.isContainsToken());
    QVERIFY(!di<ToolsStorage>().getStringNullable(SettingsKeys::authData.name));
  }

  // A refresh token alone counts as a token held, while accessToken() gives no value at all, not
  // an empty text.
  void containsTokenWithRefreshTokenOnly() {
    AuthData data = authData(QString());
    di<ServiceAuth>().setAuthData(data);
    QVERIFY(di<ServiceAuth>().isContainsToken());
    QVERIFY(!di<ServiceAuth>().accessToken());
  }

  // A PUT answered with 401 refreshes once and is repeated with the new token.
  void refreshThenRetry() {
    // The old token differs from accepted_, so the sequence is connect with 401, token call,
    // connect with 200: one token call and two connect requests.
    di<ServiceAuth>().setAuthData(authData(QStringLiteral("tok-secret-old")));
    auto connect = di<TerminalsRestClient>().sendConnect(QStringLiteral("term-id"), ConnectData{});
    QVERIFY(waitFor(connect));
    QVERIFY(!connect.hasError());
    QCOMPARE(connect.value()->number, 7);
    QCOMPARE(tokenCalls_, 1);
    QCOMPARE(backend_.count(QStringLiteral("/api/v1/terminals/term-id/components/vistel-app/connect")), 2);
    // The last request is the repeated one, which must carry the new token and not the header it
    // was first built with.
    QCOMPARE(backend_.requests.last().authorization, bearer(QStringLiteral("tok-secret-1")));
    QVERIFY(home_->log->contains(QStringLiteral("[RefreshTokenInterceptor] Try refresh token on error")));
    QVERIFY(home_->log->contains(QStringLiteral("[RefreshTokenInterceptor] Repeat request after refresh token")));
  }

  // The token changed while the call was under way: repeated without a token call.
  void changedTokenRetriedWithoutRefresh() {
    di<ServiceAuth>().setAuthData(authData(QStringLiteral("tok-secret-old")));
    accepted_ = bearer(QStringLiteral("tok-secret-fresh"));
    // The stored token is swapped before route() refuses the old one. When the 401 reaches the
    // client, the service already holds another token than the one that was sent, so the repeat
    // needs no refresh.
    backend_.handler = [this](const TestBackend::Recorded& r) {
      if (r.authorization == bearer(QStringLiteral("tok-secret-old")))
        di<ServiceAuth>().setAuthData(authData(QStringLiteral("tok-secret-fresh")));
      return route(r);
    };
    auto payload = di<PayloadsRestClient>().getPayload(QStringLiteral("code-secret-123456"));
    QVERIFY(waitFor(payload));
    QVERIFY(!payload.hasError());
    // No token call, yet two payload requests: the refused one and its repeat.
    QCOMPARE(tokenCalls_, 0);
    QCOMPARE(backend_.count(QStringLiteral("/api/v1/payload/code-secret-123456")), 2);
    QVERIFY(home_->log->contains(QStringLiteral("[RefreshTokenInterceptor] Repeat request on error, because token changed")));
  }

  // A 401 on the retry is not refreshed again; with auto-catch the pipeline tells the
  // user and drops the token and the pairing.
  void retryNotRefreshedAgain() {
    // Pairs the client first, so that the isPaired() check at the end shows a real change.
    di<ServicePayloads>().setData(payload());
    di<ServiceAuth>().setAuthData(authData(QStringLiteral("tok-secret-old")));
    // No bearer header equals this text, so even the repeat with a new token gets a 401.
    accepted_ = QStringLiteral("never");
    auto request = Request<ConnectResponse>::create(
        di<TerminalsRestClient>().sendConnect(QStringLiteral("term-id"), ConnectData{}));
    auto result = request->send();
    QVERIFY(waitFor(result));
    QVERIFY(result.value()->apiError);
    QCOMPARE(result.value()->apiError->statusCode(), 401);
    // One refresh and two connect requests: the second 401 ends the attempt and does not start
    // another round.
    QCOMPARE(tokenCalls_, 1);
    QCOMPARE(backend_.count(QStringLiteral("/connect")), 2);
    // Two alerts in this order: the title for a failed sign-in, then the "error" text of the
    // server's 401 body.
    QCOMPARE(display_->alerts, (QStringList{RequestTexts::authErrorTitle(), QStringLiteral("unauthorized")}));
    QVERIFY(!di<ServiceAuth>().isContainsToken());
    QVERIFY(!di<ServicePayloads>().isPaired());
    // Token and pairing must leave the storage too, or a restart would bring them back.
    QVERIFY(!di<ToolsStorage>().getStringNullable(SettingsKeys::authData.name));
    QVERIFY(!di<ToolsStorage>().getStringNullable(QString::fromLatin1(SettingsKeys::payload.name)));
  }

  // Several calls failing together cause one refresh; all are repeated and succeed.
  void parallel401sRefreshOnce() {
    di<ServiceAuth>().setAuthData(authData(QStringLiteral("tok-secret-old")));
    QList<Future<TaskResponse>> tasks;
    // The four calls are started before waitFor() first runs the event loop, so they are under way
    // together when the 401 replies arrive.
    for (int i = 0; i < 4; ++i)
      tasks << di<TerminalsRestClient>().sendTask(QStringLiteral("plugin"), TaskData{}, true, QStringLiteral("term"));
    for (const auto& task : tasks) {
      QVERIFY(waitFor(task));
      QVERIFY(!task.hasError());
    }
    QCOMPARE(tokenCalls_, 1);
    // Four calls, each refused once and repeated once, make 8 requests.
    QCOMPARE(backend_.count(QStringLiteral("/api/v1/terminals/term/components/plugin/tasks")), 8);
    QCOMPARE(backend_.requests.last().query, QStringLiteral("sync=true"));
  }

  // Cases that must not lead to a refresh: a 401 with no token held, and other error codes even
  // though a token is held.
  void passedOnWithoutRefresh_data() {
    QTest::addColumn<bool>("tokenHeld");
    QTest::addColumn<int>("status");
    QTest::newRow("401 without a stored token") << false << 401;
    QTest::newRow("403 with a token") << true << 403;
    QTest::newRow("500 with a token") << true << 500;
  }

  void passedOnWithoutRefresh() {
    QFETCH(bool, tokenHeld);
    QFETCH(int, status);
    di<ServicePayloads>().setData(payload());
    if (tokenHeld) di<ServiceAuth>().setAuthData(authData(QStringLiteral("tok-secret-old")));
    backend_.handler = [&](const TestBackend::Recorded& r) -> TestBackend::Reply {
      // Token calls would still succeed here, so an unwanted refresh shows up in tokenCalls_
      // instead of being lost among the other errors.
      if (r.path.endsWith(QLatin1String("/token"))) return route(r);
      return {status, R"({"detail":"refused"})"};
    };
    auto request = Request<ConnectResponse>::create(
        di<TerminalsRestClient>().sendConnect(QStringLiteral("term-id"), ConnectData{}));
    auto result = request->send();
    QVERIFY(waitFor(result));
    QCOMPARE(result.value()->apiError->statusCode(), status);
    QCOMPARE(tokenCalls_, 0);
    // The error is passed on after a single attempt.
    QCOMPARE(backend_.count(QStringLiteral("/connect")), 1);
    QCOMPARE(display_->alerts, QStringList{QStringLiteral("refused")});
    // The pairing stays in each of these cases, also for the 401 without a token, unlike after the
    // refused repeat in retryNotRefreshedAgain().
    QVERIFY(di<ServicePayloads>().isPaired());
  }

  // The connect dialog's request: 404 reaches only its handler, 400 shows the alert. The
  // typed code is a secret of its own: the log names the call with "***" in its place.
  void payloadByCode_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("alert");
    QTest::newRow("404 unknown code") << 404 << false;
    QTest::newRow("400") << 400 << true;
  }

  void payloadByCode() {
    QFETCH(int, status);
    QFETCH(bool, alert);
    backend_.handler = [&](const TestBackend::Recorded&) { return TestBackend::Reply{status, R"({"detail":"nope"})"}; };
    auto request = Request<RootPayload>::create(di<PayloadsRestClient>().getPayload(QStringLiteral("code-secret-42")),
                                                {.isAutoCatchTokenError = false});
    // Counts the calls of the request's own error handler, which must run for the 404 and stay
    // silent for the 400.
    int notFound = 0;
    request->onErrorApi([&](const RequestException&) { ++notFound; });
    auto result = request->send();
    QVERIFY(waitFor(result));
    // Exactly one side reacts: the 404 gives one handler call and no alert, the 400 no handler
    // call and one alert.
    QCOMPARE(notFound, alert ? 0 : 1);
    QCOMPARE(display_->alerts.size(), alert ? 1 : 0);
    // Neither status makes the client repeat the call.
    QCOMPARE(backend_.count(QStringLiteral("/api/v1/payload/code-secret-42")), 1);
    QVERIFY(home_->log->contains(QStringLiteral("/api/v1/payload/***]")));
  }

  // Cancelling the token request's overlay ends getNewToken at once with the cancel
  // marker, and the late reply stores nothing.
  void cancelledTokenRequestEnds() {
    // With true the call offers a cancel action through the display; RecordingDisplay keeps it, so
    // the test can press it before the event loop has run.
    auto token = di<ServiceAuth>().getNewToken(true);
    QVERIFY(display_->cancelAction);
    display_->cancelAction();
    // Checked without waiting: the cancel itself has to finish the future, not the reply.
    QVERIFY(token.isDone());
    QVERIFY(token.hasError());
    bool isCancel = false;
    try {
      // An exception pointer does not tell its type, so it is thrown again and sorted by the catch
      // clauses.
      std::rethrow_exception(token.error());
    } catch (const RequestCanceled&) {
      isCancel = true;
    } catch (...) {
    }
    QVERIFY(isCancel);
    // The request still reaches the server after the cancel, and QTRY_COMPARE runs the event loop
    // until it has been counted. Only then does waiting for the late reply prove anything.
    QTRY_COMPARE(tokenCalls_, 1);
    QTest::qWait(100);  // the reply comes back
    QVERIFY(!di<ServiceAuth>().isContainsToken());
  }

  // A failing token call ends getNewToken with the mapped error, without any alert.
  void failedTokenCall() {
    // Goes past route(), so the token endpoint itself answers with a 401.
    backend_.handler = [](const TestBackend::Recorded&) {
      return TestBackend::Reply{401, R"({"error":"invalid_grant","error_description":"Invalid user credentials"})"};
    };
    auto token = di<ServiceAuth>().getNewToken(false);
    QVERIFY(waitFor(token));
    QVERIFY(token.hasError());
    QCOMPARE(RequestErrorText::requestExceptionStatus(token.error()), 401);
    // The caller gets the error with its status, and the user sees neither an alert nor a notice.
    QVERIFY(display_->alerts.isEmpty() && display_->notices.isEmpty());
  }

  // A token that cannot be saved is said once, with the path, and kept for this run.
  void unsavedTokenIsSaidOnceAndKept_data() {
    QTest::addColumn<bool>("keysBlocked");
    QTest::addColumn<QString>("reason");
    QTest::newRow("settings file cannot be written") << false << "it is a folder";
    QTest::newRow("token key cannot be created") << true << "the token cannot be protected";
  }
  // Saving is blocked in two ways, each by putting the wrong kind of entry at a path: a file in
  // place of the keys folder, or a folder in place of the settings file. The log has to name the
  // blocked path and the reason.
  void unsavedTokenIsSaidOnceAndKept() {
    QFETCH(bool, keysBlocked);
    QFETCH(QString, reason);
    QString path;
    if (keysBlocked) {
      QDir(AppPaths::keysDir()).removeRecursively();
      // The parent folder has to exist, or the blocking file could not be created.
      QVERIFY(QDir().mkpath(QFileInfo(AppPaths::keysDir()).absolutePath()));
      QFile blocker(AppPaths::keysDir());  // a file where the folder should be
      QVERIFY(blocker.open(QIODevice::WriteOnly));
      path = SodiumDataProtection::defaultKeyFile();
    } else {
      path = QDir(home_->path()).filePath(QStringLiteral("blocked.ini"));
      QVERIFY(QDir().mkpath(path));  // a folder where the file should be
      auto storage = std::make_shared<ToolsStorage>(SettingsKeys::credentialNames());
      storage->init(path);
      // The storage made by the fixture has to go first, so that the service finds the blocked
      // one.
      Registry::instance().unregister<ToolsStorage>();
      Registry::instance().registerSingleton<ToolsStorage>(storage);
    }
    ServiceAuth auth;
    // Both saves fail, but the message is expected only once, while the token held in memory moves
    // on to the second one.
    auth.setAuthData(authData(QStringLiteral("tok-first")));
    auth.setAuthData(authData(QStringLiteral("tok-second")));
    QCOMPARE(home_->log->count(QStringLiteral("[E] [ServiceAuth.reportUnsaved] The token is not saved, it lasts until a restart: [") + path +
                               QStringLiteral("] ") + reason),
             1);
    QCOMPARE(auth.accessToken(), QStringLiteral("tok-second"));
  }
};

// The guiless main creates a QCoreApplication, so the tests need no display. The .moc include
// below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestAuthRefresh)
#include "test_auth_refresh.moc"
