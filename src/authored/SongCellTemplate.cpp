/*
 * Builds the song bar for its two uses, a result dialog's bar and the row prefab of the home list.
 * In both, the bar's button and the view component come first, then Fill creates the shared look
 * and stores it in the view, and last come the preview button and the bindings that remain. Fill
 * knows only SongBarLook, the base of both views, so it binds no handlers; those differ from view
 * to view. The constants pack the parts closely, so widening one means moving its neighbours.
 */
#include "authored/SongCellTemplate.h"

#include "authored/TemplateKit.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "screens/SongCellView.h"
#include "screens/SongResultBar.h"

using TemplateKit::FitTitleOnOneLine;
using TemplateKit::Picture;
using tw::UiBuilder;
using tw::Vector2;

namespace {
constexpr float kDiskX = -310;
// Covers -390 to -230, 30 inside the bar's left end at -420.
constexpr float kDiskSize = 160;
constexpr float kPlaySize = 84;
// Shows as a rim of 12 around the disk.
constexpr float kSpinnerSize = 184;
constexpr float kNameX = -25;
// The name runs from -225 to 175, just short of the heart, which begins at 179.
constexpr float kNameWidth = 400;
constexpr float kNameFont = 46;
constexpr float kStarSize = 54;
constexpr float kStarGap = 62;
constexpr float kHeartX = 215;
constexpr float kHeartSize = 72;
constexpr float kPriceX = 325;
constexpr float kPriceIconSize = 70;
constexpr float kPriceFont = 44;
const tw::Color kHeartOff{1, 1, 1, 0.55f};
const tw::Color kHeartOn{0.93f, 0.25f, 0.36f, 1};
const tw::Color kStarOff{0.35f, 0.35f, 0.45f, 0.8f};
const tw::Color kShadow{0, 0, 0, 0.35f};
const tw::Color kDeleteDisc{0.15f, 0.12f, 0.3f, 0.55f};  // reads on every row colour

// A button on the row calling `handler` of the row's view.
template <class View>
void Bind(tw::Button* button, View& cell, void (View::*handler)()) {
    // The listener holds a tw::Ref and asks it again at each click; when that gives null, the
    // click does nothing. `cell` itself is not captured, as the reference ends with this call.
    button->onClick.AddListener([target = tw::Ref<View>(&cell), handler] {
        if (View* view = target.Get()) (view->*handler)();
    });
}

// Called after Fill, so that the button lies over the disk and the spinner, which share its
// centre.
tw::Button* PlayButton(tw::RectTransform* bar, const char* name) {
    return UiBuilder::MakeButton(bar, name, {kDiskX, 0}, {kPlaySize, kPlaySize}, {.sprite = "Icon Play"});
}
}  // namespace

SongResultBar* SongCellTemplate::Build(tw::Transform* parent, Vector2 position) {
    tw::Button* bar = UiBuilder::MakeButton(parent, "OnResult", position, kSize, {.sprite = "Button Blue"});
    auto* rt = static_cast<tw::RectTransform*>(bar->transform());
    // Here the view sits on the bar itself; in the list row it sits on the row around the bar.
    SongResultBar* cell = rt->gameObject()->AddComponent<SongResultBar>();
    Bind(bar, *cell, &SongResultBar::OnResult);
    Fill(*cell, rt);
    tw::Button* play = PlayButton(rt, "OnResultPlay");
    Bind(play, *cell, &SongResultBar::OnResultPlay);
    // Set here and not in Fill, which runs before this button exists.
    cell->playImg = play->GetComponent<tw::Image>();
    return cell;
}

void SongCellTemplate::RegisterListRow() {
    tw::Resources::RegisterPrefab(kListRowPath, [](tw::Transform* parent) {
        tw::RectTransform* row = UiBuilder::Rect("Song Cell", parent, {0, 0}, kSize);
        SongCellView* cell = row->gameObject()->AddComponent<SongCellView>();
        tw::Button* bar = UiBuilder::MakeButton(row, "OnSelectSong", {0, 0}, {kSize.x, kSize.y - kListRowGap},
                                                {.sprite = "Button Blue"});
        Bind(bar, *cell, &SongCellView::OnSelectSong);
        auto* rt = static_cast<tw::RectTransform*>(bar->transform());
        rt->SetAnchors({0, 0}, {1, 1});
        // With stretched anchors the size is a difference from the row: 840 - 18 = 822 by 210 - 18
        // = 192, a margin of 9 all round. The bar then follows the row's size, and the size given
        // to MakeButton no longer counts.
        rt->SetSizeDelta({-kListRowGap, -kListRowGap});
        Fill(*cell, rt);
        tw::Button* play = PlayButton(rt, "OnPlayMusic");
        Bind(play, *cell, &SongCellView::OnPlayMusic);
        cell->playImg = play->GetComponent<tw::Image>();
        // Only the list row asks for taps on the heart. Its new name follows the other buttons,
        // which are named after their handlers.
        cell->iconHeart->raycastTarget = true;
        cell->iconHeart->gameObject()->name = "OnLike";
        Bind(cell->iconHeart->gameObject()->AddComponent<tw::Button>(), *cell, &SongCellView::OnLike);
        // A song the player brought has, in the heart's place, the button that deletes it.
        tw::Button* remove = UiBuilder::MakeButton(rt, "OnDelete", {kHeartX, 0}, Vector2(kHeartSize + 12),
                                                   {.sprite = "Circle", .icon = "Icon Close"});
        remove->GetComponent<tw::Image>()->color = kDeleteDisc;
        Bind(remove, *cell, &SongCellView::OnDelete);
        cell->btnDelete = remove->gameObject();
        // Starts hidden because it covers the heart: 84 wide against 72, at the same centre.
        remove->gameObject()->SetActive(false);
        return row->gameObject();
    });
}

void SongCellTemplate::Fill(SongBarLook& view, tw::RectTransform* rt) {
    SongBarLook* cell = &view;
    // `rt` must already carry an Image, as a bar from MakeButton does.
    cell->bar = rt->GetComponent<tw::Image>();
    // These sprite lists go by position and nothing in them tells which entry is which, so their
    // order has to stay in step with the view.
    cell->barBgSpr = {tw::SpriteLibrary::Find("Button Green"), tw::SpriteLibrary::Find("Button Blue"),
                      tw::SpriteLibrary::Find("Button Pink")};
    cell->barLockedSpr = tw::SpriteLibrary::Find("Button Grey");

    tw::Image* disk = Picture(rt, "Disk", {kDiskX, 0}, Vector2(kDiskSize), "Icon Disk");
    cell->disk = disk->transform();
    tw::Image* spinner = Picture(rt, "Spinner", {kDiskX, 0}, Vector2(kSpinnerSize), "Icon Spinner");
    cell->linedown = spinner->gameObject();
    spinner->gameObject()->SetActive(false);
    cell->playSpr = {tw::SpriteLibrary::Find("Icon Play"), tw::SpriteLibrary::Find("Icon Pause"),
                     tw::SpriteLibrary::Find("Icon Download")};

    tw::Text* name = UiBuilder::Label(rt, "SongName", "", {kNameX, 38}, {kNameWidth, 70}, kNameFont);
    name->SetAlignment(tw::TextAnchor::MiddleLeft);
    name->SetBold(true);
    FitTitleOnOneLine(name);
    name->SetRichText(false);  // a player's title is shown as it is written
    name->SetShadow(tw::Text::Effect{kShadow, {0, -3}});
    // Keeps the label from taking the taps meant for the bar under it.
    name->raycastTarget = false;
    cell->txtSongTitle = name;
    // Lines up the first star's left edge with the name's: -25 - 200 + 27 = -198, then -136, -74,
    // with 8 free between stars.
    const float starLeft = kNameX - kNameWidth / 2 + kStarSize / 2;
    for (std::size_t i = 0; i < cell->listStar.size(); ++i)
        cell->listStar[i] =
            Picture(rt, "Star", {starLeft + kStarGap * static_cast<float>(i), -42}, Vector2(kStarSize), "Icon Star");
    cell->starOff = kStarOff;

    cell->iconHeart = Picture(rt, "Heart", {kHeartX, 0}, Vector2(kHeartSize), "Icon Heart", kHeartOff);
    cell->colorHeart = {kHeartOff, kHeartOn};

    cell->priceIconImg = Picture(rt, "PriceIcon", {kPriceX, 28}, Vector2(kPriceIconSize), "Icon Check");
    cell->playPrice = {tw::SpriteLibrary::Find("Icon Check"), tw::SpriteLibrary::Find("Icon Lock"),
                       tw::SpriteLibrary::Find("Icon Gem")};
    tw::Text* price = UiBuilder::Label(rt, "TxtPrice", "", {kPriceX, -42}, {160, 56}, kPriceFont);
    price->SetBold(true);
    price->SetShadow(tw::Text::Effect{kShadow, {0, -3}});
    price->raycastTarget = false;
    cell->txtPrice = price;
    cell->txtWatchAd = Picture(rt, "WatchAd", {kPriceX, -42}, Vector2(56), "Icon Ad")->gameObject();
    // Hidden at first, since it shares the centre of the price text.
    cell->txtWatchAd->SetActive(false);
}
