#pragma once
#include <string>

#include "foundation/SessionInstance.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace tw {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace tw

// A short message that pops up, rises and fades without taking taps. Not a dialog:
// it leaves the dialog stack and the tap lock alone. Made on first show from its
// template under "Canvas Popup 3".
class Toast : public tw::Component {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/Toast/Toast";
    // Told when a price is more than the gems held (single quotes: a localization cell
    // cannot hold a double quote).
    static constexpr char NotEnoughGems[] = "You don't have enough <sprite='Icon Gem' index=0>!";

    tw::Ref<tw::CanvasGroup> canvas;    // the toast's group: faded out at the end
    tw::Ref<tw::RectTransform> render;  // what rises
    tw::Ref<tw::Text> txtContent;       // the message (rich text)

    // Shows `content` in the player's language; a toast already showing starts over with the new text.
    static void Show(const std::string& content);
    static Toast* Instance() { return SessionInstance<Toast>::Of().Get(); }

private:
    void Play(const std::string& content);
};
