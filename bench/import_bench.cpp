// Importing a four-minute song of the player's, the whole way: read (WAV and MP3),
// re-encoded as Ogg Vorbis, its beat found, its level made and won by the bot in a child
// copy of the game, kept in my-songs/. The process is pinned to one core first (the child
// inherits it), so the time is one core's. Reported per import: the seconds in all (the
// target is at most 5), the processor seconds of the import's threads and of the proving
// child (the same on a busy machine), and the longest Poll, the most a frame spends on it.
#include <benchmark/benchmark.h>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "content/PlayerSongs.h"
#include "content/SongImport.h"
#include "foundation/GameSession.h"
#include "platform/Device.h"
#include "support/SongFiles.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr double kSongSeconds = 240;

// Processor seconds of this process (every thread) and of its children that have ended.
double ProcessorSeconds() {
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage use{};
        getrusage(who, &use);
        total += static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                 static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    }
    return total;
}

void PinToOneCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) {
            CPU_ZERO(&set);
            CPU_SET(cpu, &set);
            sched_setaffinity(0, sizeof(set), &set);
            return;
        }
}

void ImportFourMinuteSong(benchmark::State& state, SongFiles::Kind kind, const char* name) {
    PinToOneCore();
    const fs::path root = fs::temp_directory_path() / ("tumblewick-import-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    const fs::path source = root / name;
    SongFiles::Write(source, kind, SongFiles::Song(kSongSeconds));
    tw::Device::SetPersistentDataPath(root / "data");
    const GameSession session;  // where a kept song is placed
    double longestPoll = 0;
    bool done = true;
    const double processorBefore = ProcessorSeconds();
    for (auto _ : state) {
        SongImport job(source, TW_GAME_BINARY);
        for (;;) {
            const auto before = Clock::now();
            const bool ended = job.Poll();
            longestPoll =
                std::max(longestPoll, std::chrono::duration<double, std::milli>(Clock::now() - before).count());
            if (ended) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        done = done && job.StageNow() == SongImport::Stage::Done;
        state.PauseTiming();
        if (job.StageNow() == SongImport::Stage::Done) PlayerSongs::Delete(job.Made().level);
        state.ResumeTiming();
    }
    state.counters["longest_poll_ms"] = longestPoll;
    // Includes the pauses' deletes, which are small beside an import.
    state.counters["processor_s"] = (ProcessorSeconds() - processorBefore) /
                                    static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["kept"] = done ? 1 : 0;
    if (!done) state.SkipWithError("the song was not kept");
    fs::remove_all(root);
}
}  // namespace

BENCHMARK_CAPTURE(ImportFourMinuteSong, Wav, SongFiles::Kind::Wav, "four minutes.wav")
    ->Unit(benchmark::kSecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(ImportFourMinuteSong, Mp3, SongFiles::Kind::Mp3, "four minutes.mp3")
    ->Unit(benchmark::kSecond)
    ->Iterations(3)
    ->UseRealTime();

BENCHMARK_MAIN();
