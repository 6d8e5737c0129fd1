/*
 * Builds interface elements in code by stacking small steps: Rect makes the object and places it,
 * AddImage and AddText put a graphic on it, and the larger builders combine these into labels,
 * buttons and dialogs. The functions hold no state; what they make lives in the object tree under
 * the given parent, or under a new root canvas for overlays.
 */
#include "platform/services/UiBuilder.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"

namespace tw {

namespace {
constexpr float kIconGap = 24.0f;
constexpr Color kLabelShadow{0, 0, 0, 0.35f};
}  // namespace

RectTransform* UiBuilder::Rect(const std::string& name, Transform* parent, Vector2 position, Vector2 size) {
    // The cast holds because CreateWith is asked to make the object with a RectTransform.
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

RectTransform* UiBuilder::Stretched(const std::string& name, Transform* parent) {
    RectTransform* rt = Rect(name, parent);
    rt->Stretch();
    return rt;
}

Canvas* UiBuilder::OverlayCanvas(const std::string& name, int sortOrder) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name);
    object->AddComponent<CanvasScaler>();
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    // Without this a scene change would take the overlay away with the old scene.
    DontDestroyOnLoad(object);
    return canvas;
}

RectTransform* UiBuilder::OverlayPanel(const std::string& name, int sortOrder, Vector2 size) {
    Canvas* canvas = OverlayCanvas(name, sortOrder);
    // Made before the panel, so the panel is the later sibling and draws over it.
    Dimmer(canvas->transform());
    RectTransform* panel = Rect("Panel", canvas->transform(), {0, 0}, size);
    AddImage(panel, "Panel");
    return panel;
}

Image* UiBuilder::AddImage(RectTransform* rt, const std::string& sprite, Color color) {
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->color = color;
    // An empty name skips the lookup; like a name that is not found, it leaves the image without a
    // sprite, showing just its colour.
    if (const Sprite* found = sprite.empty() ? nullptr : SpriteLibrary::Find(sprite)) {
        image->SetSprite(found);
        if (found->hasBorder()) image->SetType(Image::Type::Sliced);
    }
    return image;
}

Image* UiBuilder::Dimmer(Transform* parent, float alpha) {
    return AddImage(Stretched("Dimmer", parent), "", Color(0, 0, 0, alpha));
}

Text* UiBuilder::AddText(RectTransform* rt, const std::string& text, float fontSize, TextAnchor alignment,
                         Color color) {
    Text* label = rt->gameObject()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->color = color;
    return label;
}

Text* UiBuilder::Label(Transform* parent, const std::string& name, const std::string& text, Vector2 position,
                       Vector2 size, float fontSize, Color color) {
    return AddText(Rect(name, parent, position, size), text, fontSize, TextAnchor::MiddleCenter, color);
}

Button* UiBuilder::MakeButton(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                              const ButtonLook& look, std::function<void()> onClick) {
    RectTransform* rt = Rect(name, parent, position, size);
    AddImage(rt, look.sprite);
    Button* button = rt->gameObject()->AddComponent<Button>();
    button->pressedScale = 0.95f;
    // An empty std::function throws when called, so it is not added as a listener.
    if (onClick) button->onClick.AddListener(std::move(onClick));

    // For a 400 x 100 button with icon and label, the icon is 60 wide and centred at x = -126, so
    // it ends at -96. The label's box then runs from -84 to 188: centre 52, width 272. Without an
    // icon it runs from -188 to 188.
    const float iconSize = size.y * 0.6f;
    // The label's box runs from just right of the icon (or the left edge) to the right
    // edge, so a long label never runs over the icon.
    float labelLeft = -size.x / 2 + kIconGap / 2;
    if (!look.icon.empty()) {
        const float iconX = look.label.empty() ? 0.0f : -size.x / 2 + size.y / 2 + kIconGap;
        // The icon lets the pointer through, so a press on it lands on the button's own image.
        AddImage(Rect("Icon", rt, {iconX, 0}, {iconSize, iconSize}), look.icon)->raycastTarget = false;
        labelLeft = iconX + iconSize / 2 + kIconGap / 2;
    }
    if (!look.label.empty()) {
        // With an icon the box is size.x - 0.8 * size.y - 48 wide, so the button must be wider
        // than 0.8 times its height plus 48 to leave room for text.
        const float labelRight = size.x / 2 - kIconGap / 2;
        Text* text = Label(rt, "Label", look.label, {(labelLeft + labelRight) / 2, 0}, {labelRight - labelLeft, size.y},
                           look.fontSize);
        text->SetBold(true);
        text->SetFonts(&Font::Display(), &Font::Display());
        text->SetShadow(Text::Effect{kLabelShadow, {0, -4}});
    }
    return button;
}

}  // namespace tw
