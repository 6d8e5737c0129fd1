// A song of just under 3 MiB downloaded from the content server on 127.0.0.1 while
// the frame loop runs, the way the game fetches one: Downloads asks the cloud wrapper,
// the bytes arrive once a frame, then the song is written beside its place, checked to
// be a whole Ogg Vorbis stream and renamed. Reported: the time from the request to the
// song in place, and the frame times meanwhile (the median, the longest, and how much
// longer than the median the longest took, in wall time and in the main thread's own
// processor time). No frame may be held up by the transfer or by putting the song in place.
// The same for a music table of 1 MiB, whose check runs off the frame too.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "AudioBuffer.h"
#include "ContentServer.h"
#include "DeterministicRandom.h"
#include "OggVorbisWriter.h"
#include "content/CloudAccess.h"
#include "content/Downloads.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/services/HttpCloud.h"
#include "platform/services/ServiceBackends.h"
#include "support/SimulatedGame.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr std::uintmax_t kSongLimit = 3 << 20;
constexpr float kDt = 1.0f / 60.0f;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::pair<double, double> MedianAndLongest(std::vector<double> values) {
    if (values.empty()) return {0, 0};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

// Stereo noise, which Vorbis cannot squeeze: a real song file close to the 3 MiB limit.
std::vector<unsigned char> BigSong() {
    const audiogen::OggVorbisWriter writer(1.0f);
    double seconds = 40;
    for (;;) {
        audiogen::AudioBuffer audio(2, static_cast<std::size_t>(seconds * audiogen::kSampleRate));
        audiogen::DeterministicRandom noise(7);
        for (int c = 0; c < 2; ++c)
            for (float& sample : audio.Channel(c)) sample = 0.5f * noise.NextBipolar();
        std::vector<unsigned char> bytes = writer.Encode(audio, "bench");
        const double fill = static_cast<double>(bytes.size()) / static_cast<double>(kSongLimit);
        if (fill <= 1.0 && fill > 0.97) return bytes;
        seconds *= 0.985 / fill;
    }
}

// A music table of about 1 MiB (some 14,000 songs), which takes hundreds of
// milliseconds to check.
std::string BigMusicTable() {
    std::string text = "level,required_time,required_diamond,diamond,floors,name,price,file_name,difficulty\n";
    for (int level = 1;; ++level) {
        const std::string n = std::to_string(level);
        const std::string row = n + ",112,2,4,0010211111111112122232212333,Song " + n + ",0,song_" + n + ",easy\n";
        if (text.size() + row.size() > (1u << 20)) return text;
        text += row;
    }
}

fs::path MakeContentFolder() {
    const fs::path root = fs::temp_directory_path() / "tw-content-bench";
    fs::create_directories(root / "storage" / "music");
    fs::create_directories(root / "storage" / "config");
    std::ofstream(root / "remote-config.json") << "{}";
    const std::vector<unsigned char> song = BigSong();
    std::ofstream(root / "storage" / "music" / "big_song.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(song.data()), static_cast<std::streamsize>(song.size()));
    std::ofstream(root / "storage" / "config" / "music.csv", std::ios::binary) << BigMusicTable();
    return root;
}

// Downloads `id` once per iteration while the frames run, from a content server of its own.
void DownloadWhilePlaying(benchmark::State& state, DownloadType type, const std::string& id, const fs::path& stored) {
    ContentServer::Settings settings;
    settings.root = MakeContentFolder();
    settings.signingKey = "bench";
    ContentServer server(settings);
    const int port = server.Bind();
    std::thread serving([&server] { server.Run(); });
    const std::uintmax_t bytes = fs::file_size(settings.root / "storage" / stored);
    std::vector<double> frames;
    std::vector<double> cpuFrames;  // the frame's own work, without the time another process had the core
    double transferMs = 0;
    int failures = 0;
    {
        SimulatedGame game("tumblewick-content-bench");
        tw::Device::SetContentUrl("http://127.0.0.1:" + std::to_string(port));
        tw::ServiceBackends::Install(std::make_unique<tw::HttpCloud>());
        tw::GameObject::Create("CloudAccess")->AddComponent<CloudAccess>();
        Downloads* downloads = tw::GameObject::Create("Downloads")->AddComponent<Downloads>();
        while (!CloudAccess::Instance()->IsSignIn()) {  // the start-up and sign-in, not measured
            tw::Engine::Step(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        for (auto _ : state) {
            if (type == DownloadType::Song) fs::remove(Downloads::GetLocalFullSongPath(id));
            bool done = false;
            const Clock::time_point start = Clock::now();
            downloads->Download(
                type, id, [&done] { done = true; },
                [&done, &failures] {
                    ++failures;
                    done = true;
                });
            while (!done) {
                const Clock::time_point frame = Clock::now();
                const double cpuStart = ThreadCpuMs();
                tw::Engine::Step(kDt);
                frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frame).count());
                cpuFrames.push_back(ThreadCpuMs() - cpuStart);
            }
            transferMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (type == DownloadType::Song && (failures || fs::file_size(Downloads::GetLocalFullSongPath(id)) != bytes))
            state.SkipWithError("the song did not arrive whole");
        state.counters["refused"] = failures;
        tw::Device::SetContentUrl("");
    }
    server.Stop();
    serving.join();
    fs::remove_all(settings.root);
    const auto [median, longest] = MedianAndLongest(frames);
    const auto [cpuMedian, cpuLongest] = MedianAndLongest(cpuFrames);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["transfer_ms"] = transferMs / static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
    state.counters["median_frame_ms"] = median;
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_over_median_ms"] = longest - median;
    state.counters["cpu_longest_over_median_ms"] = cpuLongest - cpuMedian;
}

void BM_SongDownloadWhilePlaying(benchmark::State& state) {
    DownloadWhilePlaying(state, DownloadType::Song, "big_song", "music/big_song.ogg");
}
BENCHMARK(BM_SongDownloadWhilePlaying)->Unit(benchmark::kMillisecond)->Iterations(5);

// The table is checked (a fresh set of tables read with it) before it is put in place.
void BM_TableDownloadWhilePlaying(benchmark::State& state) {
    DownloadWhilePlaying(state, DownloadType::Config, "music", "config/music.csv");
}
BENCHMARK(BM_TableDownloadWhilePlaying)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
