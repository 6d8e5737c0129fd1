/*
 * Registers two dialogs with PopupTemplate, each as a path, a panel size, a title and a function
 * that fills the panel. The fill functions add buttons and pictures to the panel, connect taps to
 * the popup's own handlers and store the parts that change in its fields. Both use BuildCountdown,
 * which hands back the number through a reference and the spinning arc as its result.
 */
#include "authored/PlayPopupTemplates.h"

#include "authored/LocalizedLabels.h"
#include "authored/PopupTemplate.h"
#include "authored/TemplateKit.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AnimIcon.h"
#include "screens/PopupPause.h"
#include "screens/PopupRevive.h"

namespace {
using tw::UiBuilder;
using tw::Vector2;

constexpr Vector2 kRevivePanel{860, 980};
constexpr Vector2 kPausePanel{860, 1000};
constexpr Vector2 kButtonSize{620, 168};
constexpr float kButtonFont = 64.0f;
// Measured from centre to centre: buttons 168 high leave 60 between them.
constexpr float kButtonSpacing = 228.0f;
constexpr float kRingSize = 440.0f;
constexpr float kCountdownFont = 170.0f;
constexpr float kNothanksFont = 64.0f;
constexpr tw::Color kNothanksOutline{0.05f, 0.08f, 0.12f, 0.6f};
constexpr tw::Color kRingColor{0.86f, 0.88f, 0.96f, 1};
constexpr tw::Color kSpinnerColor{0.35f, 0.55f, 0.98f, 1};

// The big number at the centre of a faint ring, with the spinning arc over it
// (returned; it is what the dialogs show while counting).
tw::GameObject* BuildCountdown(tw::Transform* parent, Vector2 at, tw::Ref<tw::Text>& number) {
    TemplateKit::Picture(parent, "Ring", at, {kRingSize, kRingSize}, "Icon Ring", kRingColor);
    // The arc is a sibling of the ring and the number, not their parent, so hiding the returned
    // object leaves the other two in view.
    tw::Image* spinner =
        TemplateKit::Picture(parent, "ObjWaiting", at, {kRingSize, kRingSize}, "Icon Spinner", kSpinnerColor);
    tw::Text* text = UiBuilder::Label(parent, "TxtCountdown", "", at, {kRingSize, kRingSize}, kCountdownFont,
                                      PopupTemplate::kTitleColor);
    text->SetBold(true);
    number = text;
    return spinner->gameObject();
}

void FillRevive(PopupRevive& popup, const PopupTemplate::Parts& parts) {
    // Half the panel's height, 490, so the bottom edge is at -490 from the centre. The button at
    // -350 covers -434 to -266, and the ring centred at 40 reaches down to -180.
    const float top = kRevivePanel.y / 2;
    popup.objWaiting = BuildCountdown(parts.panel, {0, 40}, popup.txtCountdown);

    tw::Button* retry = LocalizedLabels::Of(
        TemplateKit::Handler(popup, parts.panel, "OnRetry", {0, -top + 140}, kButtonSize,
                             {"Button Green", "Revive", "Icon Ad", kButtonFont}, &PopupRevive::OnRetry));
    popup.iconEffect = TemplateKit::Attention(retry->gameObject(), TypeAnim::Zoom);
    // The icon shakes inside the zooming button. If the button has no child named Icon, iconAd
    // stays unset.
    if (tw::Transform* icon = retry->transform()->Find("Icon")) {
        auto* ad = icon->gameObject()->AddComponent<AnimIcon>();
        ad->type = TypeAnim::ShakeL;
        popup.iconAd = ad;
    }

    // The decline sits under the panel, white on the dimmed play field; the text is
    // also what takes the tap.
    tw::RectTransform* decline = UiBuilder::Rect("OnNothanks", parts.panel, {0, -top - 130}, {560, 120});
    // The box is centred 130 below the panel's edge and is 120 high, which leaves a gap of 70
    // between them. It is still a child of the panel, so it moves with it.
    tw::Text* nothanks = LocalizedLabels::Of(UiBuilder::AddText(decline, "No thanks", kNothanksFont));
    nothanks->SetBold(true);
    nothanks->SetOutline(tw::Text::Effect{kNothanksOutline, {3, 3}});
    nothanks->raycastTarget = true;
    decline->gameObject()->AddComponent<tw::Button>()->onClick.AddListener(
        TemplateKit::Call(popup, &PopupRevive::OnNothanks));
    popup.noThanks = nothanks;
}

// Two groups fill the same panel: the buttons in objUi, shown first, and the countdown in
// objReady, switched off. The ring covers -300 to 140 and the buttons -392 to 232, so only one
// group can be shown at a time without overlap.
void FillPause(PopupPause& popup, const PopupTemplate::Parts& parts) {
    tw::RectTransform* ui = UiBuilder::Stretched("ObjUI", parts.panel);
    const struct {
        const char* name;
        UiBuilder::ButtonLook look;
        void (PopupPause::*handler)();
    } buttons[] = {
        {"OnResume", {"Button Green", "Resume", "Icon Play", kButtonFont}, &PopupPause::OnResume},
        {"OnRestart", {"Button Blue", "Restart", "Icon Retry", kButtonFont}, &PopupPause::OnRestart},
        {"OnHome", {"Button Orange", "Home", "Icon Home", kButtonFont}, &PopupPause::OnHome},
    };
    // The centres come out at 148, -80 and -308. A fourth row would be centred at -536, past the
    // panel's lower edge at -500.
    float y = kButtonSpacing - 80;
    for (const auto& b : buttons) {
        LocalizedLabels::Of(TemplateKit::Handler(popup, ui, b.name, {0, y}, kButtonSize, b.look, b.handler));
        y -= kButtonSpacing;
    }
    popup.objUi = ui->gameObject();

    tw::RectTransform* ready = UiBuilder::Stretched("ObjReady", parts.panel);
    popup.objWaiting = BuildCountdown(ready, {0, -80}, popup.txtCountdown);
    popup.objReady = ready->gameObject();
    ready->gameObject()->SetActive(false);
}
}  // namespace

void PlayPopupTemplates::Register() {
    PopupTemplate::Register<PopupRevive>(PopupRevive::TemplatePath, kRevivePanel, "Continue?", FillRevive);
    PopupTemplate::Register<PopupPause>(PopupPause::TemplatePath, kPausePanel, "Paused", FillPause);
}
