/*
 * Builds the play scene's display as a tree of boxes, images and texts on one canvas, and stores
 * the parts that change in the fields of GameplayScene and ProgressBarController. MakeRect places
 * a box, AddImage or AddText gives it something to draw, and the functions after them combine
 * these for one area of the screen each. Nothing here updates the display afterwards; those fields
 * are the way to reach it. The popup and effect canvases follow the display, and FxCurrency is
 * prepared last, once the effect canvas exists.
 */
#include "authored/PlayHud.h"

#include "authored/LevelCompleteLayout.h"
#include "authored/LocalizedLabels.h"
#include "authored/TemplateKit.h"
#include "authored/TutorialHint.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "play/FxCurrency.h"
#include "play/GameplayScene.h"
#include "play/ProgressBarController.h"

using namespace tw;

namespace {
constexpr Color kPanelTint{1, 1, 1, 0.92f};
constexpr Color kBarTrack{0.1f, 0.12f, 0.2f, 0.35f};
constexpr Color kBarFill{1.0f, 0.86f, 0.25f, 1};
constexpr Color kBadge{1.0f, 0.45f, 0.55f, 1};
constexpr Color kInk{0.16f, 0.18f, 0.3f, 1};
constexpr Text::Effect kShadow{{0, 0, 0, 0.35f}, {0, -4}};
// White words stay readable over the light themes' backdrops (gold, pale pink).
constexpr Text::Effect kOutline{{0.08f, 0.1f, 0.2f, 0.55f}, {3, 3}};
// Distances count down from the top edge and are negated in use, because y grows upward. The
// header covers 60 to 160 with its stars reaching 188, and the score on the second row begins at
// 190, so moving either row up or down has to keep them apart.
constexpr float kTopMargin = 60.0f;
constexpr float kSecondRow = 200.0f;
constexpr float kHeaderWidth = 700.0f;
constexpr float kBadgeSize = 84.0f;
constexpr float kScoreMargin = 36.0f;
constexpr float kScoreSize = 92.0f;
constexpr float kNewBestSize = 56.0f;
constexpr float kPraiseSize = 72.0f;
// The words at either side end short of the ball's column in the middle of the screen.
constexpr float kSideWordWidth = 420.0f;
constexpr Color kNewBestInk{1.0f, 0.72f, 0.15f, 1};

// The anchor doubles as the pivot, so the position is the gap between a point of the parent and
// the same point of the box. The pause button, anchored at {1, 1} with {-36, -50}, has its top
// right corner 36 in from the right edge and 50 down from the top.
RectTransform* MakeRect(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    // CreateWith gives the object a RectTransform as its transform, which is what makes the
    // static_cast valid.
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return rt;
}

// Sliced is for panels and bars, whose corners must keep their size when the box is stretched;
// icons and badges scale as a whole.
Image* AddImage(RectTransform* rt, const char* sprite, Color color = Color::White(), bool sliced = false) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(SpriteLibrary::Find(sprite));
    image->color = color;
    if (sliced) image->SetType(Image::Type::Sliced);
    // The display's pictures let the pointer through to the tower; only its button takes it.
    image->raycastTarget = false;
    return image;
}

Text* AddText(RectTransform* rt, float size, Color color, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(size);
    text->SetBold(true);
    text->SetAlignment(alignment);
    text->color = color;
    text->SetShadow(kShadow);
    text->SetOutline(kOutline);
    return text;
}

// Without a tag the object keeps its default one, as the display's canvas does. A higher sortOrder
// draws over a lower one.
Canvas* MakeCanvas(const char* name, int sortOrder, const char* tag = nullptr) {
    GameObject* object = GameObject::CreateWith<RectTransform>(name);
    if (tag) object->tag = tag;
    object->AddComponent<CanvasScaler>();
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->sortOrder = sortOrder;
    return canvas;
}

RectTransform* BuildGemCounter(Transform* hud, GameplayScene& scene) {
    RectTransform* gem = MakeRect("Gem", hud, {0, 1}, {10, -kSecondRow}, {190, 96});
    AddImage(gem, "Panel Dark", kPanelTint, true);
    AddImage(MakeRect("Icon Gem", gem, {0, 0.5f}, {10, 0}, {72, 72}), "Icon Gem");
    scene.txtDiamond = AddText(MakeRect("Text Diamond", gem, {1, 0.5f}, {-18, 0}, {100, 84}), 56, Color::White(),
                               TextAnchor::MiddleRight);
    return gem;
}

RectTransform* BuildPause(Transform* hud, GameplayScene& scene) {
    // On the dark disc the gems' pill has, the white icon reads over the light themes too.
    RectTransform* pause = MakeRect("Pause", hud, {1, 1}, {-36, -kTopMargin + 10}, {104, 104});
    // Only the disc takes the pointer. The icon keeps raycastTarget off, so a tap on it reaches
    // the disc and its Button.
    AddImage(pause, "Panel Dark", kPanelTint, true)->raycastTarget = true;
    AddImage(MakeRect("Icon Pause", pause, {0.5f, 0.5f}, {0, 0}, {76, 76}), "Icon Pause");
    // The listener holds a Ref and tests it on each tap, so a tap does nothing once the Ref is
    // empty.
    Ref<GameplayScene> target = &scene;
    pause->gameObject()->AddComponent<Button>()->onClick.AddListener([target] {
        if (target) target->OnClickPause();
    });
    return pause;
}

RectTransform* BuildHeader(Transform* hud, GameplayScene& scene) {
    RectTransform* header = MakeRect("Level", hud, {0.5f, 1}, {0, -kTopMargin}, {kHeaderWidth, 100});
    auto* bar = header->gameObject()->AddComponent<ProgressBarController>();

    RectTransform* track = MakeRect("Bar", header, {0.5f, 0.5f}, {0, 0}, {ProgressBarController::kFullWidth + 16, 37});
    AddImage(track, "Bar Background", kBarTrack, true);
    // Anchored at its left edge with width 0, the fill grows to the right as its width is raised.
    // The track is 16 wider than kFullWidth and the fill starts 8 in, which leaves the same 8 at
    // the right when the bar is full.
    RectTransform* fill = MakeRect("Fill", track, {0, 0.5f}, {8, 0}, {0, ProgressBarController::kHeight});
    bar->imgProgress = AddImage(fill, "Bar Fill", kBarFill, true);

    RectTransform* levels = MakeRect("Levels", header, {0.5f, 0.5f}, {0, 0}, {kHeaderWidth, 100});
    bar->levelGroup = levels->gameObject();
    RectTransform* current = MakeRect("Current", levels, {0, 0.5f}, {0, 0}, {kBadgeSize, kBadgeSize});
    AddImage(current, "Badge", kBadge);
    bar->txtCurrentLevel =
        AddText(MakeRect("Text", current, {0.5f, 0.5f}, {0, 0}, {kBadgeSize, kBadgeSize}), 44, Color::White());
    RectTransform* next = MakeRect("Next", levels, {1, 0.5f}, {0, 0}, {kBadgeSize, kBadgeSize});
    AddImage(next, "Badge", Color(1, 1, 1, 0.95f));
    // Two badges of one size are stacked, and only the coloured upper one goes to the bar, so it
    // can change or vanish and leave the white one in place. The number belongs to Next, not to
    // Reached, so it does not vanish with the coloured badge.
    RectTransform* reached = MakeRect("Reached", next, {0.5f, 0.5f}, {0, 0}, {kBadgeSize, kBadgeSize});
    bar->imgNextLevel = AddImage(reached, "Badge", kBadge);
    bar->txtNextLevel = AddText(MakeRect("Text", next, {0.5f, 0.5f}, {0, 0}, {kBadgeSize, kBadgeSize}), 44, kInk);

    RectTransform* stars = MakeRect("Stars", header, {0.5f, 0.5f}, {0, -46}, {240, 64});
    bar->starGroup = stars->gameObject();
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -76, 0 and 76; stars 64 wide leave 12 between them. listStar runs
        // from left to right.
        RectTransform* star = MakeRect("Star", stars, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 76.0f, 0}, {64, 64});
        bar->listStar[static_cast<std::size_t>(i)] = AddImage(star, "Icon Star");
    }
    scene.barProcess = bar;
    return header;
}

// The score, on the gems' row at the other side: in the middle, under the bar, the
// ball passed through it at the top of its bounce.
void BuildScore(Transform* hud, GameplayScene& scene) {
    // On the 1080 wide design canvas this box runs from 36 to 456 in from the right edge, 84 short
    // of the middle line at 540. Right alignment keeps the last digit in place as the score gets
    // longer.
    scene.txtScore =
        AddText(MakeRect("Text Score", hud, {1, 1}, {-kScoreMargin, -kSecondRow + 10}, {kSideWordWidth, 116}),
                kScoreSize, Color::White(), TextAnchor::MiddleRight);
    scene.txtScore->SetText("0");
    scene.txtNewBest =
        AddText(MakeRect("Text New Best", hud, {1, 1}, {-kScoreMargin, -kSecondRow - 100}, {kSideWordWidth, 80}),
                kNewBestSize, kNewBestInk, TextAnchor::MiddleRight);
    TemplateKit::FitTitleOnOneLine(scene.txtNewBest.Get());
    scene.txtNewBest->SetText("NEW BEST!");
    LocalizedLabels::Of(scene.txtNewBest.Get());
    scene.txtNewBest->gameObject()->SetActive(false);
    // "ON BEAT!" on the gems' side, as "NEW BEST!" is on the score's.
    RectTransform* onBeat = MakeRect("On Beat", hud, {0, 1}, {kScoreMargin, -kSecondRow - 100}, {kSideWordWidth, 80});
    // The CanvasGroup shares the object with the text, so a fade on it covers the whole word.
    scene.groupOnBeat = onBeat->gameObject()->AddComponent<CanvasGroup>();
    scene.txtOnBeat = AddText(onBeat, kNewBestSize, Color::White(), TextAnchor::MiddleLeft);
    TemplateKit::FitTitleOnOneLine(scene.txtOnBeat.Get());
    onBeat->gameObject()->SetActive(false);
}
}  // namespace

void PlayHud::Build(GameplayScene& scene) {
    Transform* hud = MakeCanvas("Canvas", kHudSortOrder)->transform();
    scene.objGem = BuildGemCounter(hud, scene);
    scene.objPause = BuildPause(hud, scene);
    scene.objlevel = BuildHeader(hud, scene);
    BuildScore(hud, scene);
    // The title waits where the header will come down, and rises out as play begins.
    scene.objName =
        AddText(MakeRect("Song Name", hud, {0.5f, 1}, {0, -kTopMargin - 20}, {1000, 100}), 68, Color::White());

    // The praise word under "NEW BEST!", clear of the ball's column: in the middle the
    // ball crossed it on every bounce.
    RectTransform* praise = MakeRect("Perfect", hud, {1, 1}, {-kScoreMargin, -kSecondRow - 200}, {kSideWordWidth, 100});
    // This box starts 400 below the top and "NEW BEST!" ends at 380, so both words can show at
    // once.
    scene.groupPerfert = praise->gameObject()->AddComponent<CanvasGroup>();
    scene.txtPerfect = AddText(praise, kPraiseSize, Color::White(), TextAnchor::MiddleRight);
    TemplateKit::FitTitleOnOneLine(scene.txtPerfect.Get());
    praise->gameObject()->SetActive(false);
    TutorialHint::Build(hud);
    scene.levelComplete = LevelCompleteLayout::Build(hud);

    // Orders 20, 30 and 40 put these over the display at 0, with the effects above both popup
    // canvases. Each canvas carries its own name as its tag.
    MakeCanvas("Canvas Popup 2", kPopup2SortOrder, "Canvas Popup 2");
    MakeCanvas("Canvas Popup 3", kPopup3SortOrder, "Canvas Popup 3");
    MakeCanvas("Canvas FX", kFxSortOrder, "Canvas FX");
    FxCurrency::Prepare();
}
