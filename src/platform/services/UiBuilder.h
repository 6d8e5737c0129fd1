#pragma once
#include <functional>
#include <string>

#include "platform/MathTypes.h"
#include "platform/ui/TextLayout.h"

namespace tw {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

// Small builders of interface elements, used by the service screens (ads, game
// services, alerts) and by the game's dialog templates. Sprites are named as in
// assets/Images ("Panel", "Button Green", "Icon Close"); a missing one draws as a
// plain colour.
class UiBuilder {
public:
    // An element of `size` at `position` from the centre of its parent.
    static RectTransform* Rect(const std::string& name, Transform* parent, Vector2 position = {0, 0},
                               Vector2 size = {100, 100});
    // An element filling its parent.
    static RectTransform* Stretched(const std::string& name, Transform* parent);
    // A root canvas on its own object (scaled from the 1080 x 1920 design) that
    // survives scene changes; for screens drawn above every scene.
    static Canvas* OverlayCanvas(const std::string& name, int sortOrder);
    // A dialog above every scene: an overlay canvas, a dimmer and a centred rounded
    // panel of `size`, which is returned (its canvas is the root of its object tree).
    static RectTransform* OverlayPanel(const std::string& name, int sortOrder, Vector2 size);
    // An image of a named sprite (nine-sliced when the sprite has a border).
    static Image* AddImage(RectTransform* rt, const std::string& sprite, Color color = Color::White());
    // A full-screen dimming image that takes the pointer, so nothing below can be pressed.
    static Image* Dimmer(Transform* parent, float alpha = 0.7f);
    static Text* AddText(RectTransform* rt, const std::string& text, float fontSize,
                         TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::White());
    static Text* Label(Transform* parent, const std::string& name, const std::string& text, Vector2 position,
                       Vector2 size, float fontSize, Color color = Color::White());
    // A pressable button from a "Button *" or "Icon *" sprite, with an optional
    // label and an optional icon left of it (or centred without a label).
    struct ButtonLook {
        std::string sprite = "Button Green";
        std::string label;
        std::string icon;
        float fontSize = 56.0f;
    };
    static Button* MakeButton(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                              const ButtonLook& look, std::function<void()> onClick = {});
};

}  // namespace tw
