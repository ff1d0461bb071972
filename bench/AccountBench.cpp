// The account's cost to the rest of the application: storing a settings
// change while signed in (the avatar in its own file, against the avatar
// kept in Kivrel.conf), and handing out access tokens to many callers
// during one renewal against the local API server, and how long a
// signed-in start's account service holds the GUI thread in its
// constructor, with the keyring read there or on a thread of its own.
#include "BenchMain.h"
#include "config/SettingsStore.h"
#include "devtools/cloud/CloudDevServer.h"
#include "devtools/cloud/DevAccountRoutes.h"
#include "net/AccountClient.h"
#include "net/AccountManager.h"
#include "net/ApiClient.h"
#include "platform/SecureStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kAvatarBytes = 2 * 1024 * 1024;

enum class AccountKeys { None, SignedIn, AvatarInConf };

// SettingsStore::update of one changed field, with Kivrel.conf holding no
// account, a signed-in account (avatar in its own file), or the avatar too.
void BM_SettingsUpdateWithAccount(benchmark::State& state)
{
    const auto keys = static_cast<AccountKeys>(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kivrel.conf"));
    if (keys != AccountKeys::None) {
        QSettings raw(path, QSettings::IniFormat);
        raw.setValue(QStringLiteral("account/email"), QStringLiteral("someone@example.com"));
        raw.setValue(QStringLiteral("account/name"), QStringLiteral("Someone"));
        raw.setValue(QStringLiteral("account/cloud"),
            QByteArray(R"({"state":"active","quota":53687091200,"used":1234567,"portal":true})"));
        raw.setValue(QStringLiteral("account/avatar_ver"), 3);
        if (keys == AccountKeys::AvatarInConf)
            raw.setValue(QStringLiteral("account/avatar"), QByteArray(kAvatarBytes, '\x5a'));
    }
    kivrel::SettingsStore store(path);
    kivrel::SettingsConfig config = store.config();
    for (auto _ : state) {
        config.showMagnifier = !config.showMagnifier;
        store.update(config);
    }
}
BENCHMARK(BM_SettingsUpdateWithAccount)
    ->ArgName("keys")
    ->Arg(int(AccountKeys::None))
    ->Arg(int(AccountKeys::SignedIn))
    ->Arg(int(AccountKeys::AvatarInConf))
    ->Unit(benchmark::kMillisecond);

// 1,000 accessToken calls while the token is stale: one renewal on the
// server serves them all. Reported: the whole round and the fan-out from
// the first callback to the last.
void BM_AccessTokenFanOut(benchmark::State& state)
{
    kivrel::devtools::CloudDevServer server;
    if (!server.start()) {
        state.SkipWithError("the local API server did not start");
        return;
    }
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("Kivrel.conf")), QSettings::IniFormat);
    kivrel::net::ApiClient api;
    api.setBaseUrl(server.baseUrl());
    api.loadLoopbackCaFile(server.caFile());
    kivrel::net::AccountClient client(&api);
    qint64 clock = 1800000000;
    kivrel::AccountManager::Config config;
    config.origin = server.baseUrl().toString();
    config.firstRefreshDelayMs = 3600000;
    config.now = [&clock] { return clock; };
    kivrel::AccountManager manager(&settings, nullptr, &client, config);

    const QString email = QStringLiteral("bench@example.com");
    bool verified = false;
    QObject::connect(&manager, &kivrel::AccountManager::operationFinished, &manager,
        [&](const kivrel::account::AccountOutcome& o) {
            if (o.kind == kivrel::account::AccountOutcome::VerifyCode)
                verified = o.ok;
        });
    manager.requestCode(email);
    QElapsedTimer guard;
    guard.start();
    while (server.accounts().mailedCode(email).isEmpty() && guard.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    manager.verifyCode(email, server.accounts().mailedCode(email));
    while (!verified && guard.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!verified) {
        state.SkipWithError("no sign-in");
        return;
    }

    constexpr int kCallers = 1000;
    double fanOutMs = 0;
    int renewals = 0;
    for (auto _ : state) {
        clock += 7200;
        const int before = server.accounts().refreshCount();
        int served = 0;
        QElapsedTimer fanOut;
        for (int i = 0; i < kCallers; ++i) {
            manager.accessToken([&](bool, const QByteArray&, const QString&) {
                if (served++ == 0)
                    fanOut.start();
            });
        }
        while (served < kCallers)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        fanOutMs += double(fanOut.nsecsElapsed()) / 1e6;
        renewals += server.accounts().refreshCount() - before;
    }
    state.counters["fanOutMs"] = benchmark::Counter(fanOutMs / double(state.iterations()));
    state.counters["renewalsPerRound"] = benchmark::Counter(double(renewals) / double(state.iterations()));
}
BENCHMARK(BM_AccessTokenFanOut)->Unit(benchmark::kMillisecond)->Iterations(20);

// The account service's constructor for a kept session, the token in the
// test desktop's keyring: Arg 0 reads it there, Arg 1 on a thread of its
// own (what the application does); the second figure is the time until the
// session is restored.
void BM_SignedInConstruction(benchmark::State& state)
{
    const auto keyring = kivrel::platform::createSecureStore();
    const QString key = QStringLiteral("account.refresh");
    if (!keyring->write(key, QByteArrayLiteral("bench-refresh-token"))) {
        state.SkipWithError("no keyring on this desktop");
        return;
    }
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("Kivrel.conf")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("account/email"), QStringLiteral("bench@example.com"));
    kivrel::net::ApiClient api;
    kivrel::net::AccountClient client(&api);
    kivrel::AccountManager::Config config;
    config.firstRefreshDelayMs = 3600000;
    config.restoreInBackground = state.range(0) == 1;
    state.SetLabel(config.restoreInBackground ? "read on its own thread" : "read in the constructor");
    double restoredMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        kivrel::AccountManager manager(&settings, keyring.get(), &client, config);
        state.PauseTiming();
        while (manager.restoring() && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        restoredMs += double(clock.nsecsElapsed()) / 1e6;
        if (!manager.isSignedIn())
            state.SkipWithError("the kept session was not restored");
        state.ResumeTiming();
    }
    keyring->remove(key);
    state.counters["restoredMs"] = restoredMs / double(state.iterations());
}
BENCHMARK(BM_SignedInConstruction)->Arg(0)->Arg(1)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
