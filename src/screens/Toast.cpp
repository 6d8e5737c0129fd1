/*
 * Plays one reusable message on the popup canvas. Show finds or creates the session's single
 * instance, then Play resets it and runs two phases: a pop to full size, then a rise with a fade.
 * A later Show reuses the same object, so Play first clears whatever the previous run left behind.
 */
#include "screens/Toast.h"

#include "config/LocalizationManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "screens/Popups.h"

namespace {
constexpr tw::Vector3 kStartPosition{0, 91, 0};
constexpr float kRiseToY = 300.0f;
constexpr float kPopTime = 0.3f;
constexpr float kRiseTime = 1.0f;
}  // namespace

void Toast::Show(const std::string& content) {
    tw::Ref<Toast>& shown = SessionInstance<Toast>::Of();
    if (!shown) {
        const auto* prefab = tw::Resources::Load<tw::Prefab>(TemplatePath);
        tw::GameObject* canvas = Popups::CanvasPopup3();
        if (!prefab || !canvas) {
            tw::Log::Error("[Toast] Show(): no template or no \"Canvas Popup 3\"; \"" + content + "\" not shown");
            return;
        }
        tw::GameObject* copy = tw::Instantiate(prefab, canvas->transform());
        // If no component is found the reference stays empty, so nothing plays and the next call
        // instantiates again.
        shown = copy ? copy->GetComponent<Toast>() : nullptr;
    }
    if (Toast* toast = shown.Get()) toast->Play(content);
}

void Toast::Play(const std::string& content) {
    tw::CanvasGroup* group = canvas.Get();
    tw::RectTransform* rising = render.Get();
    tw::Text* text = txtContent.Get();
    if (!group || !rising || !text) return;
    // The fade of a toast already showing goes too, or it would fade the new one early.
    tw::Tweens::Kill(rising->gameObject());
    tw::Tweens::Kill(text->gameObject());
    tw::Tweens::Kill(group);
    // A finished run leaves the group at alpha 0, which would keep the new text invisible.
    group->alpha = 1;
    text->SetText(Toolkit::LocalizationManager::Instance()->LoadKey(content));
    text->transform()->SetLocalScale(tw::Vector3(0));
    rising->SetLocalPosition(kStartPosition);
    tw::Tweens::Scale(text->transform(), 1.0f, kPopTime)
        .SetEase(tw::Ease::OutBack)
        .OnComplete([rising = tw::Ref<tw::RectTransform>(rising), group = tw::Ref<tw::CanvasGroup>(group)] {
            // The references are tested again because the objects may be gone once the 0.3-second
            // pop ends.
            if (!rising || !group) return;
            // Rises from y 91 to 300 in one second; the fade shares the duration and easing, so
            // both end together.
            tw::Tweens::LocalMoveY(rising.Get(), kRiseToY, kRiseTime).SetEase(tw::Ease::InQuint);
            tw::UiTweens::Fade(group.Get(), 0, kRiseTime).SetEase(tw::Ease::InQuint);
        });
}
