/*
 * Helpers that create a game object with a rect transform, place it under a parent and add one
 * component. MakeImage and MakeText both build on MakeRect, and the caller gets the component back
 * to adjust further.
 */
#include "authored/FlowUi.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"

namespace FlowUi {

// The cast is unchecked: the transform must belong to an object created with a RectTransform.
tw::RectTransform* RectOf(tw::Transform* transform) { return static_cast<tw::RectTransform*>(transform); }

tw::Canvas* MakeCanvas(const std::string& name, int sortOrder) {
    tw::GameObject* object = tw::GameObject::CreateWith<tw::RectTransform>(name);
    object->AddComponent<tw::CanvasScaler>();
    tw::Canvas* canvas = object->AddComponent<tw::Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
}

// Anchors and pivot are left at their defaults; a caller that wants stretching sets them
// afterwards.
tw::RectTransform* MakeRect(const std::string& name, tw::Transform* parent, tw::Vector2 position, tw::Vector2 size) {
    tw::RectTransform* rt = RectOf(tw::GameObject::CreateWith<tw::RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

tw::Image* MakeImage(const std::string& name, tw::Transform* parent, std::string_view sprite, tw::Vector2 position,
                     tw::Vector2 size, tw::Color color) {
    tw::RectTransform* rt = MakeRect(name, parent, position, size);
    tw::Image* image = rt->gameObject()->AddComponent<tw::Image>();
    // An unknown sprite gives null: the image is still made and returned, without a picture and
    // with its type unchanged.
    const tw::Sprite* picture = tw::SpriteLibrary::Find(sprite);
    image->SetSprite(picture);
    if (picture && picture->hasBorder()) image->SetType(tw::Image::Type::Sliced);
    image->color = color;
    // Images do not catch taps unless the caller turns this on, so decoration does not block what
    // lies beneath it.
    image->raycastTarget = false;
    return image;
}

tw::Text* MakeText(const std::string& name, tw::Transform* parent, std::string_view text, float fontSize,
                   tw::Vector2 position, tw::Vector2 size, tw::TextAnchor alignment) {
    tw::RectTransform* rt = MakeRect(name, parent, position, size);
    tw::Text* label = rt->gameObject()->AddComponent<tw::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    return label;
}

}  // namespace FlowUi
