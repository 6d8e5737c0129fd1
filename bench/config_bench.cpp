#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "config/DataManager.h"
#include "foundation/GameSession.h"
#include "platform/Engine.h"
#include "support/HeapAllocations.h"

namespace fs = std::filesystem;

namespace {
// A data folder of its own, so no downloaded table or stored value of a real player is
// read, in a game session of its own.
class BenchDataFolder {
public:
    BenchDataFolder() : mFolder(fs::temp_directory_path() / ("tumblewick-bench-" + std::to_string(::getpid()))) {
        tw::EngineDesc desc = tw::EngineDesc::Defaults();
        desc.dataDir = mFolder;
        std::string error;
        if (tw::Engine::Setup(std::move(desc), error) != tw::Engine::SetupResult::Started) std::abort();
    }
    ~BenchDataFolder() {
        mSession.reset();  // the engine stops with it
        std::error_code ec;
        fs::remove_all(mFolder, ec);
    }

private:
    fs::path mFolder;
    std::unique_ptr<GameSession> mSession = std::make_unique<GameSession>();
};

// Reading the general, colour, ball and floor tables, as the first access at start does.
void BM_ConstructDataManager(benchmark::State& state) {
    BenchDataFolder folder;
    for (auto _ : state) {
        DataManager manager;
        benchmark::DoNotOptimize(manager.GetFloor(-1));
    }
}
BENCHMARK(BM_ConstructDataManager)->Unit(benchmark::kMillisecond);

// 1,000 level records from the loaded arcade table, as the play flow asks for them.
void BM_BuildThousandLevelRecords(benchmark::State& state) {
    BenchDataFolder folder;
    DataManager manager;
    const int levels = manager.ArcadeHighestLevel();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(manager.GetArcadeConfig(1 + i % levels));
    }
}
BENCHMARK(BM_BuildThousandLevelRecords)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
