/*
 * Wraps UiBuilder in ready-made pieces for scenes and dialogs, so that their shared defaults are
 * set in one place. Pictures and captions give up raycasts, which lets a button beneath them
 * receive the tap. The list does the opposite and adds a fully transparent image to catch drags.
 */
#include "authored/TemplateKit.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectMask.h"
#include "screens/AnimIcon.h"

namespace TemplateKit {

tw::Image* Picture(tw::Transform* parent, const char* name, tw::Vector2 position, tw::Vector2 size,
                   const std::string& sprite, tw::Color color) {
    tw::Image* image = tw::UiBuilder::AddImage(tw::UiBuilder::Rect(name, parent, position, size), sprite, color);
    image->raycastTarget = false;
    return image;
}

tw::Text* Caption(tw::Transform* parent, const char* name, const std::string& text, tw::Vector2 position,
                  tw::Vector2 size, float fontSize, tw::Color color) {
    tw::Text* label = tw::UiBuilder::Label(parent, name, text, position, size, fontSize, color);
    label->SetBold(true);
    label->SetShadow(kShadow);
    label->raycastTarget = false;
    return label;
}

void FitTitleOnOneLine(tw::Text* label) {
    constexpr float kSmallest = 0.7f;
    label->SetWrap(false);
    // Both bounds come from the size the label has now, so set the font size before this call: 50
    // gives a range of 35 to 50, and rounding keeps the lower bound whole.
    label->SetBestFit(true, std::round(label->fontSize() * kSmallest), label->fontSize());
}

AnimIcon* Attention(tw::GameObject* object, TypeAnim type) {
    auto* anim = object->AddComponent<AnimIcon>();
    anim->type = type;
    anim->isPlayStart = false;
    return anim;
}

tw::ListView* MakeList(tw::Transform* parent, tw::Vector2 position, tw::Vector2 size) {
    tw::RectTransform* viewport = tw::UiBuilder::Rect("Scroll View", parent, position, size);
    tw::UiBuilder::AddImage(viewport, "", tw::Color(1, 1, 1, 0));  // takes drags between rows
    viewport->gameObject()->AddComponent<tw::RectMask>();
    auto* list = viewport->gameObject()->AddComponent<tw::ListView>();
    list->paddingBottom = 20;
    return list;
}

}  // namespace TemplateKit
