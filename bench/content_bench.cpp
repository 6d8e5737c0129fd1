// A 3 MiB song downloaded from the content server on 127.0.0.1 while the frame loop
// runs: the transfer's wall time, and the frame times during it (the median, the
// longest, and how much longer than the median the longest took, in wall time and in
// the main thread's own processor time). The transfer moves along once a frame and
// must never stall one.
#include <benchmark/benchmark.h>

#include <time.h>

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
    std::vector<double> cpuFrames;  // the frame's own work, without the time another process had the core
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
            const double cpuStart = ThreadCpuMs();
            tw::Engine::Step(1.0f / 60.0f);
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - frame).count());
            cpuFrames.push_back(ThreadCpuMs() - cpuStart);
        }
        transferMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (received != static_cast<std::size_t>(kSongBytes)) state.SkipWithError("the song did not arrive whole");
        tw::Engine::Shutdown();
    }
    server.Stop();
    serving.join();
    fs::remove_all(settings.root);
    const auto [median, longest] = MedianAndLongest(frames);
    const auto [cpuMedian, cpuLongest] = MedianAndLongest(cpuFrames);
    state.counters["transfer_ms"] = transferMs / static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
    state.counters["median_frame_ms"] = median;
    state.counters["longest_frame_ms"] = longest;
    state.counters["longest_over_median_ms"] = longest - median;
    state.counters["cpu_longest_over_median_ms"] = cpuLongest - cpuMedian;
}
BENCHMARK(BM_SongDownloadWhilePlaying)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
