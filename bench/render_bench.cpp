// Frame cost of the GL renderer on a full tower: 10 floors of 18 ring pieces with
// per-floor material copies, the pole, the backdrop and the ball, plus 60
// interface quads, drawn offscreen. Reports draw calls per frame, the median and
// 99th-percentile frame time, and heap allocations per steady frame.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"

// Counting replacements of the global allocation functions (malloc underneath).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
        Shape(cam->transform(), quad.get(), Make(ShaderKind::Gradient, Color(0.5f, 0.6f, 0.95f), RenderQueue::Background),
              Vector3(0, 0, -4.4f), Vector3(0), Vector3(6, 6, 1));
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

void BM_TowerFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::string error;
    auto window = Window::Open({width, height, true, false, "bench"}, error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    auto renderer = GlRenderer::Create(&Window::GetProcAddress, {}, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    TowerScene scene;
    SceneManager::RegisterScene("Bench", [&] { scene.Build(); });
    SceneManager::LoadSceneNow("Bench");
    Engine::onRender = [&] {
        scene.FillInterface();
        renderer->Render(Screen::width, Screen::height);
        renderer->Finish();
    };
    for (int i = 0; i < kWarmupFrames; ++i) Engine::Step(1.0f / 60.0f);

    std::vector<double> ms;
    ms.reserve(1 << 16);
    long long frames = 0;
    gAllocations = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        gCounting = true;
        Engine::Step(1.0f / 60.0f);
        gCounting = false;
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++frames;
    }
    std::sort(ms.begin(), ms.end());
    auto quantile = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * static_cast<double>(ms.size())))]; };
    state.counters["draw_calls"] = renderer->Stats().drawCalls;
    state.counters["msaa_samples"] = renderer->samples();
    state.counters["triangles"] = static_cast<double>(renderer->Stats().triangles);
    state.counters["median_ms"] = quantile(0.5);
    state.counters["p99_ms"] = quantile(0.99);
    state.counters["allocs_per_frame"] = static_cast<double>(gAllocations.load()) / static_cast<double>(std::max(frames, 1LL));

    Engine::onRender = nullptr;
    Engine::Shutdown();
    renderer.reset();
}
BENCHMARK(BM_TowerFrame)->Args({1080, 1920})->Args({540, 960})->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
