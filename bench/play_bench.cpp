// The play scene in simulation, driven by the autoplay bot: what a frame of steady
// descent costs in new objects and heap allocations once the first level has warmed
// the pools, and how fast the simulation runs without drawing; and what setting up the
// largest level the tables can hold costs, against one frame of 16 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/AutoplayBot.h"
#include "authored/AuthoredContent.h"
#include "authored/PlayScene.h"
#include "config/DataManager.h"
#include "config/TableRanges.h"
#include "config/TableSource.h"
#include "foundation/PlainSingleton.h"
#include "foundation/ResourceCache.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/audio/SoundManager.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "play/GameController.h"
#include "play/GameStatics.h"
#include "play/PlayReport.h"
#include "support/HeapAllocations.h"
#include "support/SimulatedGame.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr int kMeasuredFrames = 3600;

// A fresh play scene in Arcade mode on a temporary data folder.
class PlaySession {
public:
    PlaySession() : mGame("tumblewick-play-bench") {
        PlayReport::Reset();
        // In the game the loading and home screens have made the session's play flags long
        // before a level starts; loaded straight, the play scene would make them at its first
        // gem, in the middle of the measured descent.
        GameStatics::Current();
        tw::SceneManager::LoadSceneNow(PlayScene::kName);
    }
    void Frame() {
        mBot.Drive(kDt);
        tw::Engine::Step(kDt);
    }
    // Plays until the first level has been won, so every pool has its copies.
    void WarmUp() {
        for (int i = 0; i < 60 * 120 && PlayReport::Count("won") == 0; ++i) Frame();
    }
    // A frame of descent: the ball is on its way down the tower of a level in progress.
    static bool Descending() {
        GameController* c = tw::FindObjectOfType<GameController>();
        return c && c->IsStarted() && !c->IsEnd() && c->PassedFloor() > 1 && c->PassedFloor() < c->NumFloor() - 1;
    }

private:
    SimulatedGame mGame;
    AutoplayBot mBot;
};

// Objects created and heap allocations in frames of steady descent after warm-up.
void BM_SteadyDescent(benchmark::State& state) {
    PlaySession session;
    session.WarmUp();
    long long frames = 0, allocations = 0, eventFrames = 0;
    std::uint64_t objects = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const bool descending = PlaySession::Descending();
            const std::uint64_t before = tw::World::Get().ObjectsCreated();
            const long long allocBefore = HeapAllocations();
            session.Frame();
            const long long a = HeapAllocations() - allocBefore;
            const std::uint64_t created = tw::World::Get().ObjectsCreated() - before;
            if (!descending || !PlaySession::Descending()) continue;
            ++frames;
            allocations += a;
            if (a > 0) ++eventFrames;
            objects += created;
        }
    }
    state.counters["descent_frames"] = static_cast<double>(frames);
    state.counters["objects_created"] = static_cast<double>(objects);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["frames_with_allocations"] = static_cast<double>(eventFrames);
    state.counters["allocations_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_SteadyDescent)->Iterations(1)->Unit(benchmark::kMillisecond);

// Frames of the play scene per second of wall time, with the bot and without drawing.
void BM_PlaySimulation(benchmark::State& state) {
    PlaySession session;
    session.WarmUp();
    for (auto _ : state) session.Frame();
    state.SetItemsProcessed(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlaySimulation)->Unit(benchmark::kMicrosecond);

// An arcade table of one level as large as the ranges allow: the most floors, cycling
// through every class, and the most diamonds.
std::filesystem::path LargestArcadeTable() {
    const ColumnRange& floors = TableRanges::Of("arcade", "floors");
    const ColumnRange& diamonds = TableRanges::Of("arcade", "diamond");
    std::string classes;
    for (int i = 0; i < static_cast<int>(floors.max); ++i) classes += static_cast<char>('0' + i % 9);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tumblewick-largest-arcade.csv";
    std::ofstream(file, std::ios::binary) << "level,required_time,required_diamond,diamond,floors\n1,0,0,"
                                          << static_cast<int>(diamonds.max) << "," << classes << "\n";
    return file;
}

// The first set-up of the largest level: the play scene opened on it and its first
// frame, the pools empty.
void BM_LargestLevelFirstSetUp(benchmark::State& state) {
    const std::filesystem::path table = LargestArcadeTable();
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<SimulatedGame> game(std::in_place, "tumblewick-setup-bench");
        // Argument 0: the shipped first level, to compare with.
        std::optional<TableSource::Trial> trial;
        if (state.range(0) == 1) trial.emplace("arcade", table);
        state.ResumeTiming();
        tw::SceneManager::LoadSceneNow(PlayScene::kName);
        tw::Engine::Step(kDt);  // the first frame sets the level up
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove(table);
}
BENCHMARK(BM_LargestLevelFirstSetUp)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

// The set-up of the largest level again, as the next level of a run sets up.
void BM_LargestLevelSetUp(benchmark::State& state) {
    const std::filesystem::path table = LargestArcadeTable();
    SimulatedGame game("tumblewick-setup-bench");
    const TableSource::Trial trial("arcade", table);
    tw::SceneManager::LoadSceneNow(PlayScene::kName);
    tw::Engine::Step(kDt);
    GameController* controller = tw::FindObjectOfType<GameController>();
    if (!controller || controller->NumFloor() != 101) std::abort();  // not the largest level
    for (auto _ : state) {
        controller->LoadConfig();
        controller->Initialize();
    }
    std::filesystem::remove(table);
}
BENCHMARK(BM_LargestLevelSetUp)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
