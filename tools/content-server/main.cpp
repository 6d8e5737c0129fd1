// tumblewick-content-server: serves a content folder to the game for development and tests.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ContentServer.h"

namespace {
constexpr char kUsage[] = R"(tumblewick-content-server --root DIR [options]
  --root DIR              the content folder (remote-config.json, storage/config, storage/music, storage/bundles)
  --port N                the port on 127.0.0.1 (0, the default: a free one); the port is printed on start
  --host ADDRESS          the address to listen on (default 127.0.0.1)
  --signing-key-file FILE the key that signs sign-in tokens (else $TUMBLEWICK_SIGNING_KEY; else a random key
                          for this run only)
  --analytics FILE        where analytics batches are appended (default analytics.jsonl)
  --analytics-cap BYTES   the largest that file may grow (default 16777216)
  --store FILE            the game service's SQLite file (default service.sqlite)
  --redis HOST:PORT       keep the game service's store and the analytics stream in Redis instead (any number
                          of servers can share one)
  --analytics-stream N    with --redis: about how many analytics events the stream keeps (default 1000000)
  --token-lifetime SECS   how long a sign-in token is good for (default 86400)
  --min-level-seconds SECS
                          the shortest time in which an Arcade level can be won: a player's level rising
                          faster is refused (default 10; 0 to 3600; only tests of accelerated bot runs set
                          it lower)
  --request-timeout SECS  the time a request may take to arrive, from its first byte (default 10)
  --idle-timeout SECS     how long a connection may wait between requests (default 5)
  --connections-per-address N
                          the most connections one address may hold open at once (default 16)
  --web DIR               also serve the built browser page from DIR at / (scripts/web's build/web)
Stops cleanly on SIGTERM or SIGINT.
)";

// Line breaks at the end are dropped, so a file holding "abc" and a newline gives the key "abc";
// other white space stays part of the key. A file that cannot be opened gives false, while one
// with nothing but line breaks gives true and an empty key, which the caller must test for.
bool ReadKey(const std::string& file, std::string& key) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    key = text.str();
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    return in.good() || in.eof();
}

// `text` as a whole decimal number from `least` to `most`: digits only, nothing before or after.
bool ParseNumber(const std::string& text, unsigned long long least, unsigned long long most,
                 unsigned long long& value) {
    // from_chars stops at the first character that is no digit, so "80x" fails on the end
    // position, and a number too large for the type fails on the error code. The value may be
    // written even when the range test then fails, so callers use it only after a true result.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && text.front() != '-' && error == std::errc() && end == text.data() + text.size() &&
           value >= least && value <= most;
}

// Returns the exit status so that main can print and leave in one statement; 2 is also what a bad
// number returns.
int Fail(const std::string& message) {
    std::cerr << "tumblewick-content-server: " << message << "\n";
    return 2;
}
}  // namespace

// Reads the flags, checks the folders, picks the signing key, blocks the stop signals, and only
// then builds, binds and runs the server. The result is 0 after a stop or --help and 2 when the
// setup fails.
int main(int argc, char** argv) {
    ContentServer::Settings settings;
    settings.log = &std::cerr;
    std::string keyFile;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help") {
            std::cout << kUsage;
            return 0;
        }
        // Tested before the flag's name is looked at, so an unknown flag in last place also ends
        // here, hence the wording.
        if (i + 1 >= args.size()) return Fail(flag + " needs a value (or is unknown); see --help");
        // The next argument is taken as the value even when it looks like a flag: "--web --redis"
        // makes "--redis" the folder. A flag given twice keeps its last value.
        const std::string& value = args[++i];
        unsigned long long number = 0;
        // Prints its own message on failure, so the callers just return 2.
        const auto numberFlag = [&](unsigned long long least, unsigned long long most) {
            if (ParseNumber(value, least, most, number)) return true;
            std::cerr << "tumblewick-content-server: " << flag << " must be a whole number from " << least << " to "
                      << most << ", not \"" << value << "\"\n";
            return false;
        };
        // A reference into settings, so the timeouts below are stored in place.
        RequestReader::Limits& request = settings.limits.request;
        if (flag == "--root") {
            settings.root = value;
        } else if (flag == "--port") {
            if (!numberFlag(0, 65535)) return 2;
            settings.port = static_cast<int>(number);
        } else if (flag == "--host") {
            settings.host = value;
        } else if (flag == "--signing-key-file") {
            keyFile = value;
        } else if (flag == "--analytics") {
            settings.analyticsFile = value;
        } else if (flag == "--analytics-cap") {
            if (!numberFlag(0, 1ull << 40)) return 2;
            settings.analyticsCapBytes = number;
        } else if (flag == "--web") {
            settings.webRoot = value;
        } else if (flag == "--store") {
            settings.storeFile = value;
        } else if (flag == "--redis") {
            settings.redis = value;
        } else if (flag == "--analytics-stream") {
            if (!numberFlag(1, 1ull << 32)) return 2;
            settings.analyticsStreamLength = number;
        } else if (flag == "--token-lifetime") {
            // A year at most, 31536000 seconds.
            if (!numberFlag(1, 365ull * 24 * 3600)) return 2;
            settings.tokenLifetimeSeconds = static_cast<long long>(number);
        } else if (flag == "--min-level-seconds") {
            if (!numberFlag(0, 3600)) return 2;
            settings.minLevelSeconds = static_cast<long long>(number);
        } else if (flag == "--request-timeout" || flag == "--idle-timeout") {
            // The two timeouts share one range, in which 0 is refused.
            if (!numberFlag(1, 3600)) return 2;
            (flag == "--idle-timeout" ? request.idleTimeout : request.requestTimeout) = std::chrono::seconds(number);
        } else if (flag == "--connections-per-address") {
            // No flag changes the worker count, so the upper limit is the one settings start with.
            if (!numberFlag(1, static_cast<unsigned long long>(settings.limits.workers))) return 2;
            settings.limits.connectionsPerAddress = static_cast<int>(number);
        } else {
            return Fail("unknown flag " + flag + "; see --help");
        }
    }
    // The folders are checked after the loop, so the flags may come in any order.
    if (settings.root.empty() || !std::filesystem::is_directory(settings.root))
        return Fail("--root must name a content folder");
    if (!settings.webRoot.empty() && !std::filesystem::is_regular_file(settings.webRoot / "index.html"))
        return Fail("--web must name a built page's folder (with its index.html)");
    // A key file that was named but is unreadable or empty stops the start; it does not fall back
    // to the environment or to a random key, which would quietly change the key in use.
    if (!keyFile.empty()) {
        if (!ReadKey(keyFile, settings.signingKey) || settings.signingKey.empty())
            return Fail("--signing-key-file: cannot read a key from " + keyFile);
    } else if (const char* key = std::getenv("TUMBLEWICK_SIGNING_KEY"); key && *key) {
        settings.signingKey = key;
    } else {
        // 32 bytes become a key of 64 hex characters, and the next start draws another.
        settings.signingKey = TokenSigner::RandomHex(32);
        std::cerr << "tumblewick-content-server: no signing key set; tokens are good for this run only\n";
    }

    // The signals are taken by one thread that stops the server.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Must come before the server and the stopper thread are made: new threads inherit this mask,
    // and a signal reaching a thread that had it unblocked would end the process at once instead
    // of waiting for sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // An optional lets the constructor run inside the try block while the server itself lives on
    // to the end of main.
    std::optional<ContentServer> made;
    try {
        made.emplace(settings);
    } catch (const std::exception& error) {
        return Fail(error.what());
    }
    ContentServer& server = *made;
    // Binding is separate from Run so that the real port, which the system picks for --port 0, can
    // be printed before requests are handled.
    const int port = server.Bind();
    if (port < 0) return Fail("cannot listen on " + settings.host + ":" + std::to_string(settings.port));
    // endl flushes, so a program reading this through a pipe learns the port right away.
    std::cout << "listening on http://" << settings.host << ":" << port << std::endl;
    std::atomic<bool> signalled{false};
    std::thread stopper([&server, &stopSignals, &signalled] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // Set before Stop, so that when Run returns because of it, main already sees true and
        // sends no second signal.
        signalled = true;
        server.Stop();
    });
    server.Run();
    // Without a signal the stopper would wait in sigwait for good and join would hang. The signal
    // is blocked, so it wakes sigwait and does not end the process.
    if (!signalled) pthread_kill(stopper.native_handle(), SIGTERM);  // the server ended on its own
    // The stopper uses main's locals by reference, so it must finish before they go; destroying a
    // thread that was not joined would also terminate the program.
    stopper.join();
    std::cerr << "tumblewick-content-server: stopped\n";
    return 0;
}
