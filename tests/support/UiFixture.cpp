/*
 * Runs the engine harness on a fixed screen size with the interface system installed, and offers
 * helpers that build elements and play taps. The screen size is global, so SetUp saves it before
 * changing it and TearDown puts it back.
 */
#include "support/UiFixture.h"

#include "platform/Device.h"
#include "platform/Time.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiSystem.h"

using namespace tw;

void UiFixture::SetUp() {
    EngineHarness::SetUp();
    mSavedWidth = Screen::width;
    mSavedHeight = Screen::height;
    Screen::width = 1080;
    Screen::height = 1920;
    UiSystem::Install();
    LoadScene("UiTest", [] {});
}

void UiFixture::TearDown() {
    // The harness is torn down first, so that its shutdown still sees the test's screen size.
    EngineHarness::TearDown();
    Screen::width = mSavedWidth;
    Screen::height = mSavedHeight;
}

Canvas* UiFixture::MakeCanvas(const std::string& name, int sortOrder) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name);
    object->AddComponent<CanvasScaler>();
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
}

RectTransform* UiFixture::MakeRect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    // The cast relies on the object having been created with a RectTransform as its transform.
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

std::shared_ptr<Texture> UiFixture::SolidTexture(int width, int height, std::uint32_t rgba) {
    return Texture::Solid(width, height, rgba);
}

Vector2 UiFixture::CenterOf(const RectTransform* rt) { return rt->WorldBounds().center(); }

void UiFixture::Tap(Vector2 at) { TapAndRelease(at, at); }

void UiFixture::TapAndRelease(Vector2 press, Vector2 release) {
    const float now = Time::time();
    // Both events are handed over before any frame runs, with the release stamped a millisecond
    // later to keep their order; three frames then process them.
    input.Press(now, press);
    input.Release(now + 0.001f, release);
    Step(3);
}
