// Frame cost of the GL renderer on a full tower: 10 floors of 18 ring pieces with
// per-floor material copies, the pole, the backdrop and the ball, plus 60
// interface quads, drawn offscreen at 540x960 and 1080x1920 on an OpenGL 3.3 core
// and an OpenGL ES 3.0 context (the third argument: 0 core, 1 es3). Reports draw
// calls per frame, the median and 99th-percentile frame time, and heap
// allocations per steady frame; and the cost of a share-button screen capture.
// The game's own frames follow: the home screen, an Arcade level and a Music level
// played by the bot, each drawn offscreen and waited for at 540x960 and 1080x1920,
// beside the floor of the same context (a frame that only clears); with
// the processor time a frame takes over all threads, steadier on a busy machine, and
// the main thread's share of it (the game, and the driver's vertex and binning work).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/AutoplayBot.h"
#include "authored/LoadingSceneLayout.h"
#include "authored/PlayScene.h"
#include "config/DataManager.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "screens/SceneName.h"
#include "screens/Scenes.h"
#include "screens/ScreenAspect.h"
#include "support/HeapAllocations.h"
#include "support/SimulatedGame.h"

namespace {
using namespace tw;

constexpr int kFloors = 10;
constexpr int kSlots = 18;
constexpr int kQuads = 60;
constexpr int kWarmupFrames = 30;

struct TowerScene {
    std::unique_ptr<Mesh> piece = MeshFactory::RingSector();
    std::unique_ptr<Mesh> pole = MeshFactory::Cylinder(0.35f, 1.0f, 40);
    std::unique_ptr<Mesh> ball = MeshFactory::Sphere(0.3f, 32, 20);
    std::unique_ptr<Mesh> quad = MeshFactory::Quad();
    std::unique_ptr<Mesh> backdrop = MeshFactory::Quad(1.0f, 1.0f, 32);
    std::vector<std::unique_ptr<Material>> materials;
    std::unique_ptr<Texture> icon = Texture::Solid(64, 64, 0xffcc33ffu);

    Material* Make(ShaderKind kind, Color c, int queue = RenderQueue::Geometry) {
        materials.push_back(std::make_unique<Material>(kind, c));
        materials.back()->renderQueue = queue;
        return materials.back().get();
    }
    void Shape(Transform* parent, const Mesh* mesh, Material* material, Vector3 position, Vector3 euler,
               Vector3 scale = Vector3(1)) {
        GameObject* o = GameObject::Create("Shape", parent);
        o->transform()->SetLocalPosition(position);
        o->transform()->SetLocalEulerAngles(euler);
        o->transform()->SetLocalScale(scale);
        MeshRenderer* r = o->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material = material;
    }
    void Build() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform()->SetLocalPosition(Vector3(0, 6.2f, 10.0f));
        cam->transform()->SetLocalEulerAngles(Vector3(-35, 0, 0));
        cam->AddComponent<Camera>()->farClipPlane = 60;
        Shape(cam->transform(), backdrop.get(),
              Make(ShaderKind::Gradient, Color(0.5f, 0.6f, 0.95f), RenderQueue::Background), Vector3(0, 0, -4.4f),
              Vector3(0), Vector3(6, 6, 1));
        GameObject* tower = GameObject::Create("Map");
        Shape(tower->transform(), pole.get(), Make(ShaderKind::Lit, Color(1, 0.4f, 0.5f)), Vector3(0, -14, 0),
              Vector3(0), Vector3(1, 40, 1));
        for (int f = 0; f < kFloors; ++f) {
            Material* white = Make(ShaderKind::Lit, Color(0.97f, 0.96f, 0.95f));
            Material* red = Make(ShaderKind::Lit, Color(0.93f, 0.12f, 0.33f));
            GameObject* floor = GameObject::Create("Floor", tower->transform());
            floor->transform()->SetLocalPosition(Vector3(0, -3.0f * static_cast<float>(f), 0));
            for (int s = 0; s < kSlots; ++s)
                Shape(floor->transform(), piece.get(), (s + f) % 5 == 0 ? red : white, Vector3(0),
                      Vector3(0, 20.0f * static_cast<float>(s), 0));
        }
        Shape(nullptr, ball.get(), Make(ShaderKind::Lit, Color(1, 0.8f, 0.2f)), Vector3(0, 1, 1.25f), Vector3(0));
    }
    void FillInterface() const {
        DrawList2D& list = DrawList2D::Frame();
        for (int i = 0; i < kQuads; ++i) {
            Quad2D q;
            const float x = static_cast<float>(40 + (i % 10) * 90), y = static_cast<float>(200 + (i / 10) * 90);
            q.corners = {Vector2(x, y), Vector2(x + 80, y), Vector2(x + 80, y + 80), Vector2(x, y + 80)};
            q.texture = i % 3 == 0 ? nullptr : icon.get();
            q.color = Color(1, 1, 1, 0.9f);
            list.Add(q);
        }
    }
};

// The engine on an offscreen OpenGL surface drawing the tower scene (the interface
// quads filled after LateUpdate); null (with the reason) when there is no GL context.
class BenchRig {
public:
    static std::unique_ptr<BenchRig> Open(int width, int height, GlApi api, benchmark::State& state) {
        EngineDesc desc = EngineDesc::Defaults();
        desc.preferences = false;
        desc.userInterface = false;
        desc.surface = EngineDesc::Surface::Offscreen;
        desc.window = {width, height, true, false, "bench", api};
        std::string error;
        if (Engine::Setup(std::move(desc), error) != Engine::SetupResult::Started) {
            state.SkipWithError(("no GL renderer: " + error).c_str());
            return nullptr;
        }
        std::unique_ptr<BenchRig> rig(new BenchRig());
        SceneManager::RegisterScene("Bench", [r = rig.get()] { r->scene.Build(); });
        SceneManager::LoadSceneNow("Bench");
        Engine::onLateFrame = [r = rig.get()] { r->scene.FillInterface(); };
        for (int i = 0; i < kWarmupFrames; ++i) Engine::Step(1.0f / 60.0f);
        return rig;
    }
    ~BenchRig() { Engine::Shutdown(); }
    static GlRenderer& Renderer() { return *Engine::CurrentDisplay()->gl(); }
    TowerScene scene;

private:
    BenchRig() = default;
};

// Sorts the caller's vector in place and picks a sample by rank, without interpolating. With 10
// samples, 0.5 gives index 5, the sixth smallest, and 0.99 gives index 9, the largest. The clamp
// keeps a quantile of 1 inside the vector, and an empty vector gives 0.
double Quantile(std::vector<double>& ms, double q) {
    std::sort(ms.begin(), ms.end());
    return ms.empty() ? 0 : ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
}

void BM_TowerFrame(benchmark::State& state) {
    const GlApi api = state.range(2) ? GlApi::Es3 : GlApi::Core;
    state.SetLabel(std::string(GlApiName(api)));
    auto rig = BenchRig::Open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), api, state);
    if (!rig) return;
    std::vector<double> ms;
    ms.reserve(1 << 16);
    long long frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const long long before = HeapAllocations();
        Engine::Step(1.0f / 60.0f);
        allocations += HeapAllocations() - before;
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++frames;
    }
    const RenderStats& stats = BenchRig::Renderer().Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["msaa_samples"] = BenchRig::Renderer().samples();
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["median_ms"] = Quantile(ms, 0.5);
    state.counters["p99_ms"] = Quantile(ms, 0.99);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max(frames, 1LL));
}
BENCHMARK(BM_TowerFrame)
    ->ArgsProduct({{540}, {960}, {0, 1}})
    ->ArgsProduct({{1080}, {1920}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The share button's picture: the frame again at twice the screen size, written as a PNG.
void BM_ScreenCapture(benchmark::State& state) {
    auto rig = BenchRig::Open(540, 960, GlApi::Core, state);
    if (!rig) return;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tumblewick-bench-capture";
    std::filesystem::create_directories(folder);
    bool ok = true;
    for (auto _ : state) {
        ScreenCapture::CaptureScreenshot(folder,
                                         [&](bool written, const std::filesystem::path&) { ok = ok && written; });
        Engine::Step(1.0f / 60.0f);
    }
    if (!ok) state.SkipWithError("a capture was not written");
    state.counters["png_kib"] =
        static_cast<double>(std::filesystem::file_size(folder / ScreenCapture::kFileName)) / 1024.0;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ScreenCapture)->Unit(benchmark::kMillisecond)->UseRealTime();
// What a game frame shows: nothing (the floor), the home screen, or a level in play.
enum class GameView { Floor, Home, Arcade, Music };
constexpr const char* kGameViewNames[] = {"floor", "home", "arcade", "music"};
constexpr float kGameStep = 1.0f / 60.0f;
constexpr int kGameWarmupFrames = 240;

// The game drawing every frame offscreen at the given size (each frame waited for),
// on the home screen or in a level the bot plays; the floor loads no scene at all.
class GameRig {
public:
    GameRig(int width, int height, GameView shown) : mGame("tumblewick-render-bench", 5, width, height), mShown(shown) {
        if (shown != GameView::Floor) Enter(width, height);
        for (int i = 0; i < kGameWarmupFrames; ++i) Frame();
    }
    static const GlRenderer& Renderer() { return *Engine::CurrentDisplay()->gl(); }
    void Frame() {
        if (mShown == GameView::Arcade || mShown == GameView::Music) mBot.Drive(kGameStep);
        Engine::Step(kGameStep);
    }

private:
    // The managers the loading screen makes, then the home screen or the play scene in the mode asked for.
    void Enter(int width, int height) {
        if (mShown == GameView::Music) {
            Data().gameMode = EGameMode::Music;
            Data().musicLevel = 1;
        }
        {
            const World::BuildScope scope;
            LoadingSceneLayout::BuildManagers();
        }
        ScreenAspect::Classify(Device::DeviceModel(), width, height);
        if (mShown == GameView::Home) Scenes::Current() = SceneName::Home;
        SceneManager::LoadSceneNow(mShown == GameView::Home ? SceneNameText(SceneName::Home) : PlayScene::kName);
    }

    SimulatedGame mGame;
    GameView mShown;
    AutoplayBot mBot;
};

// Processor time of every thread of the process, the driver's rasterising threads
// included: the frame's work, which a busy machine stretches less than its wall time.
double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_GameFrame(benchmark::State& state) {
    const auto shown = static_cast<GameView>(state.range(2));
    state.SetLabel(kGameViewNames[state.range(2)]);
    GameRig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), shown);
    std::vector<double> ms;
    ms.reserve(1 << 16);
    long long allocations = 0;
    std::vector<double> cpuMs, mainMs;
    cpuMs.reserve(1 << 16);
    mainMs.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const double mainStart = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        const long long before = HeapAllocations();
        rig.Frame();
        allocations += HeapAllocations() - before;
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpuMs.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
        mainMs.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - mainStart);
    }
    const RenderStats& stats = GameRig::Renderer().Stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["ui_quads"] = stats.uiQuads;
    state.counters["median_ms"] = Quantile(ms, 0.5);
    state.counters["p99_ms"] = Quantile(ms, 0.99);
    state.counters["cpu_median_ms"] = Quantile(cpuMs, 0.5);
    state.counters["main_cpu_median_ms"] = Quantile(mainMs, 0.5);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::size_t>(ms.size(), 1));
}
BENCHMARK(BM_GameFrame)
    ->ArgsProduct({{540}, {960}, {0, 1, 2, 3}})
    ->ArgsProduct({{1080}, {1920}, {0, 1, 2, 3}})
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
