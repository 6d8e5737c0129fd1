#pragma once
#include <functional>
#include <string>

#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tw {
class ListView;
}
class AnimIcon;
enum class TypeAnim;

// The pieces the scenes and their dialogs are assembled from.
namespace TemplateKit {

inline constexpr tw::Text::Effect kShadow{{0, 0, 0, 0.35f}, {0, -4}};

// A click that calls `handler` on `target` while that exists.
template <class T, class... Args>
std::function<void()> Call(T& target, void (T::*handler)(Args...), Args... args) {
    return [ref = tw::Ref<T>(&target), handler, args...] {
        if (T* self = ref.Get()) (self->*handler)(args...);
    };
}

// A button whose object is named after the handler it calls on `target` while that exists.
template <class T, class... Args>
tw::Button* Handler(T& target, tw::Transform* parent, const char* name, tw::Vector2 position, tw::Vector2 size,
                    const tw::UiBuilder::ButtonLook& look, void (T::*handler)(Args...), Args... args) {
    return tw::UiBuilder::MakeButton(parent, name, position, size, look, Call(target, handler, args...));
}

// A picture that lets taps through.
tw::Image* Picture(tw::Transform* parent, const char* name, tw::Vector2 position, tw::Vector2 size,
                   const std::string& sprite, tw::Color color = tw::Color::White());
// A bold white label with a soft shadow that lets taps through.
tw::Text* Caption(tw::Transform* parent, const char* name, const std::string& text, tw::Vector2 position,
                  tw::Vector2 size, float fontSize, tw::Color color = tw::Color::White());
// Keeps a song title's label on one line, its size shrunk down to 70 % when the title is long.
void FitTitleOnOneLine(tw::Text* label);
// An attention animation on `object`, started by its owner.
AnimIcon* Attention(tw::GameObject* object, TypeAnim type);
// A clipped viewport holding a recycling list whose rows fill its width.
tw::ListView* MakeList(tw::Transform* parent, tw::Vector2 position, tw::Vector2 size);

}  // namespace TemplateKit
