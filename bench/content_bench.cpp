// A 3 MiB song downloaded from the content server on 127.0.0.1 while the frame loop
// runs: the transfer's wall time, and the frame times during it (the median, the
// longest, and how much longer than the median the longest took). The transfer moves
// along once a frame and must never stall one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "ContentServer.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/services/HttpCloud.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr std::int64_t kSongBytes = 3 << 20;

fs::path MakeContentFolder() {
    const fs::path root = fs::temp_directory_path() / "tw-content-bench";
    fs::create_directories(root / "storage" / "music");
    std::ofstream(root / "remote-config.json") << "{}";
    std::ofstream song(root / "storage" / "music" / "big.ogg", std::ios::binary);
    std::string bytes(static_cast<std::size_t>(kSongBytes), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 24);
    song << bytes;
    return root;
}

void BM_SongDownloadWhilePlaying(benchmark::State& state) {
    ContentServer::Settings settings;
    settings.root = MakeContentFolder();
    settings.signingKey = "bench";
    ContentServer server(settings);
    const int port = server.Bind();
    std::thread serving([&server] { server.Run(); });
    tw::Device::SetContentUrl("http://127.0.0.1:" + std::to_string(port));
    std::vector<double> frames;
    double transferMs = 0;
    for (auto _ : state) {
        tw::HttpCloud cloud;
        bool done = false;
        std::size_t received = 0;
        cloud.Download("music/big.ogg", kSongBytes, [&](tw::CloudServices::File file) {
            received = file.bytes.size();
            done = true;
        });
        const Clock::time_point start = Clock::now();
        while (!done) {
            const Clock::time_point frame = Clock::now();
            tw::Engine::Step(1.0f / 60.0f);
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frame).count());
        }
        transferMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (received != static_cast<std::size_t>(kSongBytes)) state.SkipWithError("the song did not arrive whole");
        tw::Engine::Shutdown();
    }
    server.Stop();
    serving.join();
    fs::remove_all(settings.root);
    std::sort(frames.begin(), frames.end());
    const double median = frames.empty() ? 0 : frames[frames.size() / 2];
    const double longest = frames.empty() ? 0 : frames.back();
    state.counters["transfer_ms"] = transferMs / static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
    state.counters["median_frame_ms"] = median;
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_over_median_ms"] = longest - median;
}
BENCHMARK(BM_SongDownloadWhilePlaying)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
