/*
 * Builds the hidden win layer as one tree under the canvas and ties its parts to the
 * LevelCompleteMoment on the root, which is what the caller gets back. The parts are made in
 * order: the burst, the band, the sparks, then the words and the gems. Their positions are offsets
 * from kMiddle, so changing that one value shifts the whole display together.
 */
#include "authored/LevelCompleteLayout.h"

#include <string>

#include "authored/LocalizedLabels.h"
#include "authored/TemplateKit.h"
#include "platform/GameObject.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/LevelCompleteMoment.h"

using tw::UiBuilder;
using tw::Vector2;

namespace {
constexpr Vector2 kMiddle{0, 120};
constexpr tw::Color kGlow{1.0f, 0.95f, 0.7f, 0.7f};
constexpr tw::Color kBand{1, 1, 1, 0.8f};
constexpr tw::Color kGold{1.0f, 0.84f, 0.2f, 1};
constexpr tw::Color kGemInk{1, 1, 1, 1};
}  // namespace

LevelCompleteMoment* LevelCompleteLayout::Build(tw::Transform* canvas) {
    tw::RectTransform* root = UiBuilder::Stretched("Level Complete", canvas);
    // Clear, but it takes the press that skips the moment.
    UiBuilder::AddImage(root, "", tw::Color(0, 0, 0, 0));
    auto* moment = root->gameObject()->AddComponent<LevelCompleteMoment>();
    moment->group = root->gameObject()->AddComponent<tw::CanvasGroup>();

    tw::Image* burst = TemplateKit::Picture(root, "Burst", kMiddle, {420, 420}, "Circle", kGlow);
    moment->burst = burst->rectTransform();
    // A dark band under the words keeps them clear on every backdrop and theme.
    TemplateKit::Picture(root, "Band", kMiddle + Vector2(0, -30), {1040, 600}, "Panel Dark", kBand);
    // The moment's sparks array must have room for kSparks entries. They all start on the same
    // point, kMiddle, and are named from "Spark 1" upward.
    for (int i = 0; i < LevelCompleteMoment::kSparks; ++i)
        moment->sparks[static_cast<std::size_t>(i)] =
            TemplateKit::Picture(root, ("Spark " + std::to_string(i + 1)).c_str(), kMiddle, {80, 80}, "Icon Star")
                ->rectTransform();

    // With kMiddle at y 120, the title box spans 15 to 345 and the gems box below spans -175 to
    // -45, both within the band's -210 to 390.
    tw::RectTransform* title = UiBuilder::Rect("Title", root, kMiddle + Vector2(0, 60), {960, 330});
    moment->title = title;
    moment->txtLevel = TemplateKit::Caption(title, "Text Level", "LEVEL 1", {0, 80}, {960, 180}, 140, kGold);
    LocalizedLabels::Of(
        TemplateKit::Caption(title, "Text Complete", "COMPLETE!", {0, -85}, {960, 130}, 96, tw::Color::White()));

    tw::RectTransform* gems = UiBuilder::Rect("Gems", root, kMiddle + Vector2(0, -230), {560, 130});
    moment->gems = gems;
    TemplateKit::Picture(gems, "Icon Gem", {-200, 0}, {110, 110}, "Icon Gem");
    // The box starts at x -140, just right of the icon's edge at -145. Aligned left, a longer
    // number grows away from the icon.
    moment->txtGems = TemplateKit::Caption(gems, "Text Gems", "+0", {60, 0}, {400, 130}, 84, kGemInk);
    moment->txtGems->SetAlignment(tw::TextAnchor::MiddleLeft);

    root->gameObject()->SetActive(false);
    return moment;
}
