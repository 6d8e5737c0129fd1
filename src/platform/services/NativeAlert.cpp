/*
 * Builds an alert panel from a title, a message and a centred row of buttons. The single-button
 * form wraps its label in one choice without an action and goes through the general form. A press
 * destroys the alert's root first and then runs the choice's action.
 */
#include "platform/services/NativeAlert.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tw {

namespace {
constexpr Color kTitleColor{0.20f, 0.22f, 0.35f, 1};
constexpr Color kMessageColor{0.30f, 0.32f, 0.42f, 1};
constexpr Vector2 kPanelSize{860, 600};
constexpr float kButtonRowWidth = 760;
constexpr float kButtonGap = 40;
constexpr float kButtonHeight = 140;
constexpr float kSingleButtonWidth = 440;
}  // namespace

GameObject* NativeAlert::Show(const std::string& title, const std::string& message, const std::string& button) {
    return Show(title, message, std::vector<Choice>{{button, {}}});
}

GameObject* NativeAlert::Show(const std::string& title, const std::string& message,
                              const std::vector<Choice>& choices) {
    Log::Info("[NativeAlert] Show(): " + title + ": " + message);
    RectTransform* panel = UiBuilder::OverlayPanel("Alert", kSortOrder, kPanelSize);
    GameObject* root = panel->root()->gameObject();
    UiBuilder::Label(panel, "Title", title, {0, 190}, {760, 100}, 62, kTitleColor)->SetBold(true);
    UiBuilder::Label(panel, "Message", message, {0, 30}, {760, 200}, 46, kMessageColor);
    const auto count = static_cast<float>(choices.size());
    // Several buttons share the row after the gaps are taken off: two get (760 - 40) / 2 = 360
    // each.
    const float width = choices.size() == 1 ? kSingleButtonWidth : (kButtonRowWidth - kButtonGap * (count - 1)) / count;
    // Centre of the leftmost button, placing the row evenly around 0: two buttons of 360 sit at
    // -200 and 200.
    float x = -(width + kButtonGap) * (count - 1) / 2;
    // The handlers test this reference before use, so a press after the root is gone does nothing.
    Ref<GameObject> self = root;
    for (const Choice& choice : choices) {
        const std::string name = choices.size() == 1 ? "Button" : "Button " + choice.label;
        UiBuilder::MakeButton(panel, name, {x, -190}, {width, kButtonHeight}, {.label = choice.label},
                              [self, onPress = choice.onPress] {
                                  if (!self) return;
                                  Destroy(self.Get());
                                  // The action was copied into the handler, so it does not depend
                                  // on the caller's choices still existing.
                                  if (onPress) onPress();
                              });
        x += width + kButtonGap;
    }
    return root;
}

}  // namespace tw
