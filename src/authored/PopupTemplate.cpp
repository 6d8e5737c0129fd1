/*
 * Assembles the shell that dialogs share and returns pointers to its parts, which the Register
 * template hands to the dialog component and its fill function. The background is created before
 * the panel so that the panel is drawn over it. KeepTitleClearOf comes later, once a corner button
 * has been placed.
 */
#include "authored/PopupTemplate.h"

#include <algorithm>
#include <cmath>

#include "authored/LocalizedLabels.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kTitleHeight = 140.0f;
constexpr float kTitleMargin = 40.0f;
constexpr float kTitleSize = 72.0f;
}  // namespace

PopupTemplate::Parts PopupTemplate::Build(tw::Transform* parent, const std::string& name, tw::Vector2 panelSize,
                                          const std::string& title) {
    Parts parts;
    parts.root = tw::UiBuilder::Stretched(name, parent);
    parts.rootGroup = parts.root->gameObject()->AddComponent<tw::CanvasGroup>();
    parts.background = tw::UiBuilder::AddImage(tw::UiBuilder::Stretched("Background", parts.root), "",
                                               tw::Color(0, 0, 0, kBackgroundAlpha));
    parts.panel = tw::UiBuilder::Rect("Panel", parts.root, {0, 0}, panelSize);
    parts.panelGroup = parts.panel->gameObject()->AddComponent<tw::CanvasGroup>();
    tw::UiBuilder::AddImage(parts.panel, "Panel");
    // The title's centre: a panel 1600 high gives 800 - 40 - 70 = 690.
    const float titleY = panelSize.y / 2 - kTitleMargin - kTitleHeight / 2;
    parts.title = tw::UiBuilder::Label(parts.panel, "Title", title, {0, titleY},
                                       {panelSize.x - 2 * kTitleMargin, kTitleHeight}, kTitleSize, kTitleColor);
    parts.title->SetBold(true);
    parts.title->SetFonts(&tw::Font::Display(), &tw::Font::Display());
    // An empty title has no phrase to translate.
    if (!title.empty()) LocalizedLabels::Of(parts.title);
    return parts;
}

void PopupTemplate::KeepTitleClearOf(const Parts& parts, const tw::RectTransform& corner) {
    tw::RectTransform* title = parts.title->rectTransform();
    // The free half-width beside the button, on whichever side it is. A button 110 wide at x = 390
    // gives 390 - 55 - 20 = 315, so a title of 880 shrinks to 630; a narrower one is left alone.
    const float clear = std::abs(corner.anchoredPosition().x) - corner.sizeDelta().x / 2 - kTitleMargin / 2;
    title->SetSizeDelta({std::min(title->sizeDelta().x, 2 * clear), title->sizeDelta().y});
}

std::string PopupTemplate::BaseName(const std::string& path) {
    // Without a slash the whole path is the name.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
