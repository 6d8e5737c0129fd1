// The home screen in simulation: how long entering it from the play scene takes (the
// scene change and its first frame), and what one frame of scrolling the song list
// through every row costs once every row view exists: the aim is no new objects and
// no heap allocations.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "authored/AuthoredContent.h"
#include "authored/LoadingSceneLayout.h"
#include "authored/PlayScene.h"
#include "config/DataManager.h"
#include "foundation/PlainSingleton.h"
#include "foundation/ResourceCache.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/render/RenderAssets.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "screens/SongListController.h"
#include "support/HeapAllocations.h"
#include "support/SimulatedGame.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr float kScrollPerFrame = 37.0f;

// The run's managers and the play scene on a temporary data folder.
class HomeSession {
public:
    HomeSession() : mGame("tumblewick-home-bench") {
        {
            const tw::World::BuildScope scope;
            LoadingSceneLayout::BuildManagers();
        }
        tw::SceneManager::LoadSceneNow(PlayScene::kName);
        tw::Engine::Step(kDt);
    }
    static void EnterHome() {
        tw::SceneManager::LoadSceneNow("Home");
        tw::Engine::Step(kDt);
    }

private:
    SimulatedGame mGame;
};

void BM_EnterHomeFromPlay(benchmark::State& state) {
    HomeSession session;
    for (auto _ : state) {
        state.PauseTiming();
        tw::SceneManager::LoadSceneNow(PlayScene::kName);
        tw::Engine::Step(kDt);
        state.ResumeTiming();
        HomeSession::EnterHome();
    }
}
BENCHMARK(BM_EnterHomeFromPlay)->Unit(benchmark::kMillisecond);

// The list scrolls down to its end and back up, a little every frame, as a drag or
// the wheel would move it.
void BM_ScrollSongListFrame(benchmark::State& state) {
    HomeSession session;
    HomeSession::EnterHome();
    tw::ListView& list = *SongListController::Instance()->myScroller;
    float direction = 1;
    const auto frame = [&] {
        float next = list.scrollPosition() + direction * kScrollPerFrame;
        if (next > list.maxScrollPosition() || next < 0) direction = -direction;
        list.SetScrollPosition(next);
        tw::Engine::Step(kDt);
    };
    for (int i = 0; i < 600; ++i) frame();  // every row view made, every glyph prepared
    const long long allocations = HeapAllocations();
    const unsigned long long objects = tw::World::Get().ObjectsCreated();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(HeapAllocations() - allocations), benchmark::Counter::kAvgIterations);
    state.counters["objects_per_frame"] = benchmark::Counter(
        static_cast<double>(tw::World::Get().ObjectsCreated() - objects), benchmark::Counter::kAvgIterations);
    state.counters["rows"] = static_cast<double>(SongListController::Instance()->data.size());
}
BENCHMARK(BM_ScrollSongListFrame);
}  // namespace

BENCHMARK_MAIN();
