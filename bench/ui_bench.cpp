// The interface pass over 60 elements (30 images, 30 labels): time per frame and
// heap allocations per frame once warmed up (the aim is none).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/HeapAllocations.h"

using namespace tw;

namespace {
// The parts of the scene that the animated benchmark changes each frame; the steady one ignores
// them.
struct Scene {
    RectTransform* moving = nullptr;
    CanvasGroup* group = nullptr;
    Image* bar = nullptr;
};

// The cast holds because CreateWith gives the new object a RectTransform as its transform.
RectTransform* Rect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// Starts the engine as well as building the scene, so each benchmark pairs it with
// Engine::Shutdown: the library may call a benchmark function several times while it looks for an
// iteration count.
Scene Build() {
    EngineDesc desc = EngineDesc::Defaults();
    desc.preferences = false;
    if (std::string error; Engine::Setup(std::move(desc), error) != Engine::SetupResult::Started) std::abort();
    SpriteLibrary::Register("Icon Gem", Texture::Solid(64, 64, 0x40C0FFFF));
    SpriteLibrary::Register("Panel", Texture::Solid(60, 60, 0xFFFFFFFF), Vector4(20));
    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
    canvasObject->AddComponent<CanvasScaler>();
    canvasObject->AddComponent<Canvas>();
    Scene scene;
    scene.moving = Rect("panel", canvasObject->transform(), {0, 0}, {1000, 1800});
    scene.group = scene.moving->gameObject()->AddComponent<CanvasGroup>();
    for (int i = 0; i < 30; ++i) {
        // Five columns and six rows, 200 apart across and 300 apart in height: i = 7 is column 2,
        // row 1, so it lands at (0, -500).
        const Vector2 at(-400.0f + static_cast<float>(i % 5) * 200.0f, -800.0f + static_cast<float>(i / 5) * 300.0f);
        Image* image = Rect("image", scene.moving, at, {180, 120})->gameObject()->AddComponent<Image>();
        image->SetSprite(SpriteLibrary::Find("Panel"));
        // Every third image is Filled, ten of the thirty. The first is one of them, and it becomes
        // the bar whose fill amount the animated run changes.
        image->SetType(i % 3 == 0 ? Image::Type::Filled : Image::Type::Sliced);
        if (i == 0) scene.bar = image;
        Text* label = Rect("label", scene.moving, at + Vector2(0, 100), {180, 80})->gameObject()->AddComponent<Text>();
        label->SetFontSize(36);
        label->SetAlignment(TextAnchor::MiddleCenter);
        // Odd labels mix an inline sprite with digits, even ones are plain text. The sprite name
        // has to match the one registered above.
        label->SetText(i % 2 ? " <sprite=\"Icon Gem\" index=0> " + std::to_string(1000 + i)
                             : "Level " + std::to_string(i));
    }
    for (int i = 0; i < 3; ++i) UiSystem::LateFrame();  // warm up: layouts, glyphs, buffers
    return scene;
}

void Report(benchmark::State& state, long long allocations) {
    // The counter divides the total by the iterations: 12 allocations over 4 frames show as 3. The
    // quads are those of the last frame, so this runs before the engine shuts down.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["quads"] = static_cast<double>(DrawList2D::Frame().Quads().size());
}

void BM_UiSteadyFrame(benchmark::State& state) {
    Build();
    // Read after Build, so the allocations of setup and warm-up stay out of the result.
    const long long before = HeapAllocations();
    for (auto _ : state) UiSystem::LateFrame();
    Report(state, HeapAllocations() - before);
    Engine::Shutdown();
}
BENCHMARK(BM_UiSteadyFrame);

// Everything moves, fades and one bar fills: every quad is rebuilt each frame.
void BM_UiAnimatedFrame(benchmark::State& state) {
    Scene scene = Build();
    const long long before = HeapAllocations();
    float t = 0;
    for (auto _ : state) {
        // A fixed step makes the motion the same on every machine. The panel swings 20 units
        // either way, alpha stays within 0 to 1, and the bar starts again about every 60 frames.
        t += 1.0f / 60.0f;
        scene.moving->SetAnchoredPosition({std::sin(t) * 20.0f, 0});
        scene.group->alpha = 0.5f + 0.5f * std::cos(t);
        scene.bar->SetFillAmount(std::fmod(t, 1.0f));
        UiSystem::LateFrame();
    }
    Report(state, HeapAllocations() - before);
    Engine::Shutdown();
}
BENCHMARK(BM_UiAnimatedFrame);
}  // namespace

BENCHMARK_MAIN();
