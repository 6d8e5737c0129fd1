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
}  // namespace

GameObject* NativeAlert::Show(const std::string& title, const std::string& message, const std::string& button) {
    Log::Info("[NativeAlert] Show(): " + title + ": " + message);
    RectTransform* panel = UiBuilder::OverlayPanel("Alert", kSortOrder, {860, 600});
    GameObject* root = panel->root()->gameObject();
    UiBuilder::Label(panel, "Title", title, {0, 190}, {760, 100}, 62, kTitleColor)->SetBold(true);
    UiBuilder::Label(panel, "Message", message, {0, 30}, {760, 200}, 46, kMessageColor);
    Ref<GameObject> self = root;
    UiBuilder::MakeButton(panel, "Button", {0, -190}, {440, 140}, {.label = button}, [self] {
        if (self) Destroy(self.Get());
    });
    return root;
}

}  // namespace tw
