/*
 * Lays out the home screen and wires it to its controllers. `Register` makes the templates known
 * and hands `Build` to the scene manager; `Build` then creates the page canvas, puts `HomeManager`
 * on it and lets one helper after another add a band of the screen from top to bottom. The helpers
 * store the widgets they make in the controllers' fields and bind each button to a controller's
 * method. The heights in the constants belong together, so moving one band means checking its
 * neighbours.
 */
#include "authored/HomeScene.h"

#include <string>

#include "authored/FlowUi.h"
#include "authored/HomePopupTemplates.h"
#include "authored/LoadingSceneLayout.h"
#include "authored/LocalizedLabels.h"
#include "authored/PlayHud.h"
#include "authored/PlayerSongTemplates.h"
#include "authored/RecordPopupTemplates.h"
#include "authored/SongCellTemplate.h"
#include "authored/TemplateKit.h"
#include "foundation/PoolManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ListView.h"
#include "platform/ui/UiGrayscale.h"
#include "screens/AnimIcon.h"
#include "screens/BallShowcase.h"
#include "screens/BtnPlayController.h"
#include "screens/CassetteController.h"
#include "screens/HomeManager.h"
#include "screens/SceneName.h"
#include "screens/SelectMusicManager.h"
#include "screens/SongListController.h"
#include "screens/TabSelectMusic.h"

using tw::UiBuilder;
using tw::Vector2;
using namespace TemplateKit;

namespace {
constexpr float kTopY = 860;
constexpr float kTitleY = 730;
constexpr float kIconRowY = 545;
constexpr float kIconSize = 150;
constexpr float kIconGap = 215;
constexpr float kCaptionWidth = kIconGap - 12;  // neighbouring captions never touch
constexpr float kCassetteY = 292;
constexpr float kTabsY = 150;
// The list shows whole rows: as many as fit between the tabs and the play button.
constexpr float kListTop = 95;
constexpr float kListRows = 3;
constexpr Vector2 kListSize{920, kListRows* SongListController::kCellSize};
// The centre is derived from the top edge, so a change of `kListRows` makes the list grow downward
// while its top stays at 95, just below the tabs, which end at 102.
constexpr Vector2 kListCentre{0, kListTop - kListSize.y / 2};
// Three tabs side by side, the row centred on the screen; the round button of the
// favourites and of "My songs" stands right of it, inside the list's width, and as much
// room is left on the left so that the tabs stay in the middle.
constexpr float kTabGap = 14;
constexpr float kTabButton = 90;
// 460 - 45 = 415, so the round button covers x from 370 to 460.
constexpr float kTabButtonX = kListSize.x / 2 - kTabButton / 2;  // the list's right edge
// 415 - 45 - 14 = 356, the room on either side of the screen's middle once the round button and
// one gap are taken off.
constexpr float kTabsHalfWidth = kTabButtonX - kTabButton / 2 - kTabGap;
// Three tabs and two gaps fill twice that room: (712 - 28) / 3 = 228 wide. The step is then 242,
// and the outer tabs end at 242 + 114 = 356.
constexpr Vector2 kTabSize{(2 * kTabsHalfWidth - 2 * kTabGap) / 3, 96};
constexpr float kTabStep = kTabSize.x + kTabGap;
// The selected tab's highlight: the "Panel" picture's transparent rim and shadow make
// it this much larger than its white face, which sits just inside the tab.
constexpr Vector2 kTabHighlight{kTabSize.x + 48, 134};
// Shown at the top of an empty favourites list.
constexpr const char* kFavouritesHint = "No favourites yet. Tap the heart on a song to keep it here.";
constexpr tw::Color kHintHeart{0.93f, 0.25f, 0.36f};  // a liked song's heart
constexpr float kPlayY = -745;                        // midway between the list and the bottom edge
constexpr Vector2 kPlaySize{620, 210};
// The hopping ball left of the caption stays on the button at the top of its hop.
constexpr float kPlayBallX = -190;
constexpr float kPlayBallY = -20;
constexpr float kPlayBall = 100;
// The caption covers x from -100 to 270 on a button that ends at 310; the ball ends at -190 + 50 =
// -140.
constexpr float kPlayCaptionX = 85;  // right of the ball (150 wide at kPlayBallX)
constexpr float kPlayCaptionWidth = 370;
constexpr float kPlayFont = 110;
constexpr float kPlayFontMin = 70;
constexpr tw::Color kPanelTint{1, 1, 1, 0.92f};
constexpr tw::Color kIconDisc{0.2f, 0.22f, 0.42f, 0.85f};
constexpr tw::Color kTabBlue{0.22f, 0.42f, 0.95f, 1};
constexpr tw::Color kCaptionInk{1, 1, 1, 1};

tw::RectTransform* Pill(tw::Transform* parent, const char* name, Vector2 at, Vector2 size) {
    tw::RectTransform* pill = UiBuilder::Rect(name, parent, at, size);
    // The pill is only a background, so it does not take part in pointer hits.
    UiBuilder::AddImage(pill, "Panel Dark", kPanelTint)->raycastTarget = false;
    return pill;
}

void BuildCounters(tw::Transform* page, HomeManager& home) {
    // The top row from left to right: settings -495 to -385, level -370 to 40, gems 60 to 440. The
    // pills are 20 apart, so neither can grow without moving the other.
    tw::RectTransform* level = Pill(page, "Level", {-165, kTopY}, {410, 100});
    LocalizedLabels::Of(Caption(level, "Caption", "LEVEL", {-95, 0}, {190, 80}, 40));
    home.txtLevel = Caption(level, "TxtLevel", "1", {110, 0}, {150, 90}, 60);
    tw::RectTransform* gems = Pill(page, "Gems", {250, kTopY}, {380, 100});
    tw::Text* gem = Caption(gems, "TxtGem", "", {0, 0}, {360, 90}, 56);
    home.txtGem = gem;
    Handler(home, page, "OnSelectSetting", {-440, kTopY}, {110, 110}, {.sprite = "Icon Settings"},
            &HomeManager::OnSelectSetting);
}

void BuildTitle(tw::Transform* page) {
    // Unlike the other fixed captions this one is not passed to `LocalizedLabels`: it is the
    // game's name.
    tw::Text* title = Caption(page, "Title", "Tumblewick", {0, kTitleY}, {1000, 180}, 140);
    title->SetFonts(&tw::Font::Title(), &tw::Font::Title());
    title->SetShadow(tw::Text::Effect{{0.25f, 0.15f, 0.45f, 0.45f}, {0, -10}});
}

// A round icon button with its caption under it.
tw::Button* IconButton(tw::Transform* page, HomeManager& home, const char* name, float x, const char* icon,
                       const char* caption, void (HomeManager::*handler)()) {
    tw::Button* button =
        Handler(home, page, name, {x, kIconRowY}, {kIconSize, kIconSize}, {.sprite = "Circle", .icon = icon}, handler);
    button->GetComponent<tw::Image>()->color = kIconDisc;
    // Centred 30 below the button's lower edge. As a child of the button the caption moves with
    // it.
    tw::Text* label = Caption(button->transform(), "Caption", caption, {0, -kIconSize / 2 - 30}, {kCaptionWidth, 56},
                              30, kCaptionInk);
    // The video button passes an empty caption, which has nothing to translate; its text place is
    // taken by the gem amount instead.
    if (*caption) LocalizedLabels::Of(label);
    return button;
}

void BuildIconRow(tw::Transform* page, HomeManager& home) {
    // Five buttons centred on the screen at -430, -215, 0, 215 and 430. Each call moves `x` on
    // before using it, so the order of the calls is the order on the screen, and a sixth button
    // would need a new start value.
    float x = -2 * kIconGap;
    IconButton(page, home, "OnSelectShop", x, "Icon Shop", "Shop", &HomeManager::OnSelectShop);
    IconButton(page, home, "OnGift", x += kIconGap, "Icon Gift", "Gifts", &HomeManager::OnGift);
    IconButton(page, home, "OnAchievements", x += kIconGap, "Icon Trophy", "Awards", &HomeManager::OnAchievements);
    IconButton(page, home, "OnLeaderboard", x += kIconGap, "Icon Leaderboard", "Ranks", &HomeManager::OnLeaderboard);
    tw::Button* video = IconButton(page, home, "WatchAd", x += kIconGap, "Icon Ad", "", &HomeManager::WatchAd);
    // The video button changes its state while the screen is up, so `HomeManager` gets its object,
    // its button, its gray effect and its animation.
    home.btnAd = video->gameObject();
    home.btn = video;
    home.btnGray = video->gameObject()->AddComponent<tw::UiGrayscale>();
    home.animBtnAd = Attention(video->gameObject(), TypeAnim::ShakeL);
    // Stands exactly where the empty caption is, under the button, while the time below lies over
    // the icon and needs its outline to be readable there.
    home.txtGemGift = Caption(video->transform(), "TxtGemGift", "", {0, -kIconSize / 2 - 30}, {240, 56}, 34);
    home.txtTime = Caption(video->transform(), "TxtTime", "", {0, 0}, {kIconSize, 60}, 36);
    home.txtTime->SetOutline(tw::Text::Effect{{0.1f, 0.1f, 0.2f, 0.8f}, {3, 3}});
}

void BuildCassette(tw::Transform* page) {
    tw::RectTransform* body = Pill(page, "Cassette", {0, kCassetteY}, {920, 180});
    auto* cassette = body->gameObject()->AddComponent<CassetteController>();
    cassette->circle1 = Picture(body, "Circle1", {-370, 0}, {130, 130}, "Icon Disk")->transform();
    cassette->circle2 = Picture(body, "Circle2", {220, 0}, {130, 130}, "Icon Disk")->transform();
    // The name covers x from -290 to 140, between the disks, whose near edges are at -305 and 155.
    tw::Text* name = Caption(body, "TxtNameSong", "", {-75, 36}, {430, 70}, 50);
    FitTitleOnOneLine(name);
    name->SetRichText(false);  // a player's title is shown as it is written
    cassette->txtSongTitle = name;
    // Set before the bars are made, because each bar takes its first colour from this list.
    cassette->listColor = {tw::Color(1.0f, 0.45f, 0.6f), tw::Color(1.0f, 0.8f, 0.3f), tw::Color(0.4f, 0.9f, 0.6f),
                           tw::Color(0.45f, 0.7f, 1.0f)};
    const float heights[] = {30, 52, 40, 64, 36, 56, 28};
    // The bars are centred under the song's name, 44 apart: i = 0 is at -75 - 132 = -207, i = 3 at
    // -75 and i = 6 at 57. The count must match the length of `heights`.
    for (int i = 0; i < 7; ++i)
        cassette->listWave.emplace_back(Picture(body, "Wave", {-75 + (static_cast<float>(i) - 3) * 44, -42},
                                                {26, heights[i]}, "White", cassette->listColor[0]));
    Handler(*cassette, body, "OnPlay", {370, 0}, {130, 130}, {.sprite = "Button Green", .icon = "Icon Play"},
            &CassetteController::OnPlay);
}

TabSelectMusic* Tab(tw::Transform* page, SelectMusicManager& tabs, const char* name, float x, const char* text,
                    void (SelectMusicManager::*handler)()) {
    tw::Button* button = Handler(tabs, page, name, {x, kTabsY}, kTabSize, {.sprite = "Panel Dark"}, handler);
    auto* tab = button->gameObject()->AddComponent<TabSelectMusic>();
    // The highlight is made before the text so that the text stays readable on top of it.
    tab->imgTab = Picture(button->transform(), "ImgTab", {0, 0}, kTabHighlight, "Panel");
    tab->txtMain = LocalizedLabels::Of(
        Caption(button->transform(), "TxtMain", text, {0, 0}, {kTabSize.x - 28, kTabSize.y - 16}, 40));
    tab->txtMain->SetWrap(false);  // one line, shrinking for a long word: never broken inside it
    tab->txtMain->SetBestFit(true, 24, 40);
    tab->blue = kTabBlue;
    return tab;
}

void BuildSongList(tw::Transform* page) {
    // The tabs' controller sits on the page itself and has to exist before the tabs, whose buttons
    // are bound to its methods.
    auto* tabs = page->gameObject()->AddComponent<SelectMusicManager>();
    tabs->tabAll = Tab(page, *tabs, "OnSelectTabAll", -kTabStep, "All songs", &SelectMusicManager::OnSelectTabAll);
    tabs->tabFavorite =
        Tab(page, *tabs, "OnSelectTabFavorite", 0, "Favourites", &SelectMusicManager::OnSelectTabFavorite);
    tabs->tabMine = Tab(page, *tabs, "OnSelectTabMine", kTabStep, "My songs", &SelectMusicManager::OnSelectTabMine);
    const UiBuilder::ButtonLook plus{.sprite = "Button Pink", .label = "+", .fontSize = 64};
    // This button and the next share one place and one look; they differ in the method they call
    // and in the field that holds them.
    tabs->tabBonus =
        Handler(*tabs, page, "OnFill", {kTabButtonX, kTabsY}, Vector2(kTabButton), plus, &SelectMusicManager::OnFill)
            ->gameObject();
    tabs->tabAdd = Handler(*tabs, page, "OnAddSong", {kTabButtonX, kTabsY}, Vector2(kTabButton), plus,
                           &SelectMusicManager::OnAddSong)
                       ->gameObject();
    tw::ListView* view = MakeList(page, kListCentre, kListSize);
    // One wheel step moves the list by one row, in keeping with a view that is a whole number of
    // rows high.
    view->wheelStep = SongListController::kCellSize;
    auto* list = view->gameObject()->AddComponent<SongListController>();
    list->myScroller = view;
    list->songPrefabs = tw::Resources::Load<tw::Prefab>(SongCellTemplate::kListRowPath);
    // Gets the list's own centre and size, so it covers the same area as the rows, and the tabs'
    // controller as well.
    list->emptyHint = PlayerSongTemplates::EmptyHint(page, kListCentre, kListSize, *tabs);
    tw::RectTransform* hint = UiBuilder::Rect("FavouritesHint", page, {0, kListTop - 200}, {800, 340});
    Picture(hint, "IconHeart", {0, 100}, {110, 110}, "Icon Heart", kHintHeart);
    LocalizedLabels::Of(Caption(hint, "TxtFavouritesHint", kFavouritesHint, {0, -60}, {800, 200}, 46));
    // Starts hidden and is handed to the list controller. It spans y from 65 down to -275, inside
    // the list's place on the page.
    hint->gameObject()->SetActive(false);
    list->favouritesHint = hint->gameObject();
    // Rows come from the pool by the same path that `songPrefabs` is loaded from. The function
    // captures nothing and asks for the pool at each call, so it holds no pointer that could go
    // stale.
    view->SetCellSource([] { return Toolkit::PoolManager::Instance()->Use(SongCellTemplate::kListRowPath); });
}

void BuildPlayButton(tw::Transform* page, HomeManager& home) {
    tw::Button* play = LocalizedLabels::Of(Handler(home, page, "OnSelectPlayEndless", {0, kPlayY}, kPlaySize,
                                                   {.sprite = "Button Green", .label = "PLAY", .fontSize = kPlayFont},
                                                   &HomeManager::OnSelectPlayEndless));
    // The caption takes the button right of the hopping ball, shrinking for a long word.
    if (tw::Transform* label = play->transform()->Find("Label")) {
        auto* rt = static_cast<tw::RectTransform*>(label);
        // The button's own label is moved and narrowed instead of adding a second text, so the
        // translated caption stays the one that is shown.
        rt->SetAnchoredPosition({kPlayCaptionX, 0});
        rt->SetSizeDelta({kPlayCaptionWidth, kPlaySize.y});
        auto* text = label->gameObject()->GetComponent<tw::Text>();
        text->SetWrap(false);  // one word, never broken between its letters
        text->SetBestFit(true, kPlayFontMin, kPlayFont);
    }
    auto* character = play->gameObject()->AddComponent<BtnPlayController>();
    // The holder is a child of the button, so the ball moves with it. `BallShowcase` sits on the
    // holder, and `BtnPlayController` on the button keeps both.
    tw::RectTransform* holder =
        UiBuilder::Rect("Object", play->transform(), {kPlayBallX, kPlayBallY}, {kPlayBall, kPlayBall});
    character->object = holder->gameObject();
    auto* showcase = holder->gameObject()->AddComponent<BallShowcase>();
    HomePopupTemplates::FillShowcase(*showcase, holder, kPlayBall, BallShowcase::kHomeHopHeight);
    character->showcase = showcase;
}
}  // namespace

void HomeScene::Register() {
    // The row and dialog templates are registered ahead of the scene, since `Build` loads the song
    // row by its path and would otherwise look for a prefab nobody has registered.
    SongCellTemplate::RegisterListRow();
    HomePopupTemplates::Register();
    RecordPopupTemplates::Register();
    PlayerSongTemplates::Register();
    tw::SceneManager::RegisterScene(SceneNameText(SceneName::Home), &HomeScene::Build);
}

void HomeScene::Build() {
    tw::Canvas* canvas = FlowUi::MakeCanvas("Canvas Page", PlayHud::kHudSortOrder);
    canvas->gameObject()->tag = "Canvas Page";
    tw::Transform* page = canvas->transform();
    // The sky is the first thing on the page, so all that follows is drawn over it.
    LoadingSceneLayout::BuildSky(page);
    // Created before the helpers run: they write into its fields and bind buttons to its methods.
    auto* home = page->gameObject()->AddComponent<HomeManager>();
    BuildCounters(page, *home);
    BuildTitle(page);
    BuildIconRow(page, *home);
    BuildCassette(page);
    BuildSongList(page);
    BuildPlayButton(page, *home);
    // Three more canvases are made empty, each with its own sort order, and carry tags by which
    // they can be found.
    for (const auto& [name, order, tag] : {std::tuple{"Canvas Popup 2", PlayHud::kPopup2SortOrder, "Canvas Popup 2"},
                                           std::tuple{"Canvas Popup 3", PlayHud::kPopup3SortOrder, "Canvas Popup 3"},
                                           std::tuple{"Canvas FX", PlayHud::kFxSortOrder, "Canvas FX"}})
        FlowUi::MakeCanvas(name, order)->gameObject()->tag = tag;
}
