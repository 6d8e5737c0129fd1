/*
 * Sets up a portrait screen with the user interface on, and gives tests the steps of an interface
 * check: build a canvas, hang rects under it, find an element's centre and tap there. The taps go
 * through the harness's input and then step the engine, so a test can look at the result right
 * after the call.
 */
#include "support/UiFixture.h"

#include "platform/Time.h"
#include "platform/ui/CanvasScaler.h"

using namespace tw;

void UiFixture::Describe(EngineDesc& desc) {
    desc.window.width = 1080;
    desc.window.height = 1920;
    desc.userInterface = true;
}

void UiFixture::SetUp() {
    EngineHarness::SetUp();
    LoadScene("UiTest", [] {});
}

Canvas* UiFixture::MakeCanvas(const std::string& name, int sortOrder) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name);
    object->AddComponent<CanvasScaler>();
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
}

RectTransform* UiFixture::MakeRect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    // The cast holds because the object was created with a RectTransform as its transform.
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
    input.Press(now, press);
    // Stamped 1 ms after the press to keep the two in order.
    input.Release(now + 0.001f, release);
    Step(3);
}
