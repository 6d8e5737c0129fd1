#pragma once
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineHarness.h"

// The engine with the interface pass installed, on a 1080 x 1920 screen (one
// canvas unit per pixel with the reference resolution), in an empty scene.
class UiFixture : public EngineHarness {
protected:
    void Describe(tw::EngineDesc& desc) override;
    void SetUp() override;

    // A root canvas with the default scaler.
    tw::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0);
    // A fixed-size element anchored at its parent's centre.
    tw::RectTransform* MakeRect(const std::string& name, tw::Transform* parent, tw::Vector2 position = {0, 0},
                                tw::Vector2 size = {100, 100});
    // A texture of solid colour.
    static std::shared_ptr<tw::Texture> SolidTexture(int width, int height, std::uint32_t rgba = 0xFFFFFFFF);
    // The screen point at the centre of an element.
    static tw::Vector2 CenterOf(const tw::RectTransform* rt);
    // A press and a release one frame apart at the next frames.
    void Tap(tw::Vector2 at);
    void TapAndRelease(tw::Vector2 press, tw::Vector2 release);
};
