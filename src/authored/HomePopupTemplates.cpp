/*
 * Builds the home screen's dialogs in code: the two video offers, the free gifts and the ball
 * shop. `Register` hands each dialog's path, panel size, title and fill function to
 * `PopupTemplate`; a fill function then adds the widgets to the panel and stores them in the
 * dialog's fields, which is how the dialog's own code reaches them. Positions count from the
 * centre of the parent, so a panel's top edge is at half its height. Children made later are drawn
 * over earlier ones, so the order of the calls is part of the look. `FillShowcase` is public
 * because the home screen's play button uses the same ball characters.
 */
#include "authored/HomePopupTemplates.h"

#include <iterator>
#include <string>

#include "authored/LocalizedLabels.h"
#include "authored/PopupTemplate.h"
#include "authored/TemplateKit.h"
#include "config/DataManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SpriteLibrary.h"
#include "screens/AnimIcon.h"
#include "screens/BallShowcase.h"
#include "screens/ButtonShop.h"
#include "screens/GiftCell.h"
#include "screens/ListScrollGift.h"
#include "screens/PopupFreeGift.h"
#include "screens/PopupShop.h"
#include "screens/PopupUnlockSong.h"
#include "screens/PopupWatchAd.h"
#include "screens/PurchaseCelebration.h"
#include "screens/SongOffer.h"

using tw::UiBuilder;
using tw::Vector2;
using namespace TemplateKit;

namespace {
constexpr tw::Color kInk = PopupTemplate::kTitleColor;
constexpr Vector2 kWatchAdPanel{860, 900};
// Taller than the watch-ad dialog: the song's disk sits under a title that must keep clear of the rim.
constexpr Vector2 kUnlockSongPanel{860, 1000};
constexpr Vector2 kGiftPanel{960, 1640};
constexpr Vector2 kShopPanel{1000, 1700};
constexpr Vector2 kWideButton{600, 160};
constexpr float kBallButton = 228;
constexpr float kStripY = -540;
// The strip's viewport holds three columns of tiles with room for the highlight frame
// around them, between the arrows, which stand beside it inside the panel.
constexpr float kFrameRoom = 14;
// For n columns the width is n - 1 steps, one tile and the frame room on both sides, because no
// gap follows the last column. With three columns that is 2 * kStripStep + 228 + 28.
constexpr Vector2 kStripSize{
    PopupShop::kStripColumnsShown * PopupShop::kStripStep - (PopupShop::kStripStep - kBallButton) + 2 * kFrameRoom,
    560};
// From the strip's left edge, past the frame room, to the middle of a tile. With three columns
// shown this comes to -kStripStep, so the second column sits at 0 and the third at +kStripStep.
constexpr float kStripColumnX = -kStripSize.x / 2 + kFrameRoom + kBallButton / 2;  // the first column's x
constexpr Vector2 kArrowSize{90, 140};
// 500 - 45 - 35 = 420, so an arrow covers x from 375 to 465 and stops 35 short of the panel's
// edge.
constexpr float kArrowX = kShopPanel.x / 2 - kArrowSize.x / 2 - 35;  // inside the panel's rounded rim
// The arrow's inner edge is at 375, so the strip may be at most 750 wide. A wider step or one more
// column in `PopupShop` stops the build here instead of sliding tiles under the arrows.
static_assert(kArrowX - kArrowSize.x / 2 >= kStripSize.x / 2, "the arrows stand beside the strip");
constexpr int kCelebrationGems = 6;
constexpr float kRowGap = 18;
constexpr float kGiftRow = ListScrollGift::kCellSize;
constexpr tw::Color kLockShade{0.1f, 0.1f, 0.2f, 0.55f};
constexpr tw::Color kSelectFrame{1.0f, 0.85f, 0.25f, 1};
constexpr tw::Color kPuff{1, 1, 1, 0.55f};

// The sparkle tints, one per ball in turn.
constexpr tw::Color kBallTints[] = {
    {1.0f, 0.45f, 0.55f, 0.35f}, {1.0f, 0.75f, 0.3f, 0.35f}, {0.5f, 0.9f, 0.5f, 0.35f},  {0.4f, 0.75f, 1.0f, 0.35f},
    {0.75f, 0.55f, 1.0f, 0.35f}, {1.0f, 0.6f, 0.85f, 0.35f}, {0.4f, 0.95f, 0.9f, 0.35f}, {1.0f, 0.9f, 0.4f, 0.35f}};

// The close button in the panel's top-right corner, calling `onClose` of the dialog;
// the title keeps clear of it.
template <class T>
void CloseButton(T& popup, const PopupTemplate::Parts& parts, Vector2 panel, void (T::*onClose)()) {
    // The centre lies 90 in from both edges and the button is 110 wide, which leaves 35 to the
    // rim. On the shop's 1000 x 1700 panel that is {410, 760}.
    tw::Button* close = Handler(popup, parts.panel, "OnClose", {panel.x / 2 - 90, panel.y / 2 - 90}, {110, 110},
                                {.sprite = "Button Pink", .icon = "Icon Close"}, onClose);
    // This needs the finished button, since the room left for the title is worked out from the
    // button's rectangle.
    PopupTemplate::KeepTitleClearOf(parts, *static_cast<tw::RectTransform*>(close->transform()));
}

// The gem balance under the title: its label (named `name`).
tw::Text* Balance(const PopupTemplate::Parts& parts, Vector2 panel, const char* name) {
    // The label must stay a direct child of this pill: `FillShop` takes the returned label's
    // parent as the place the purchase gems fly from.
    tw::RectTransform* pill = UiBuilder::Rect("Balance", parts.panel, {0, panel.y / 2 - 230}, {420, 96});
    UiBuilder::AddImage(pill, "Panel Dark")->raycastTarget = false;
    return Caption(pill, name, "", {0, 0}, {400, 86}, 52);
}

// The offer's two answers under a video dialog's panel: "Watch" (with the video mark)
// calling `OnClaim`, and a quiet "No thanks" calling `OnLoseIt`.
template <class T>
void WatchOrDecline(T& popup, const PopupTemplate::Parts& parts) {
    // Works for any dialog with `OnClaim` and `OnLoseIt`. The button covers y from -290 to -130
    // and the quiet one below it from -395 to -295, so a panel has to reach below -395 and keep
    // its own content above -130. The watch-ad panel ends at -450, the song panel at -500.
    LocalizedLabels::Of(Handler(popup, parts.panel, "OnClaim", {0, -210}, kWideButton,
                                {.sprite = "Button Green", .label = "Watch", .icon = "Icon Ad", .fontSize = 64},
                                &T::OnClaim));
    tw::Button* no =
        LocalizedLabels::Of(Handler(popup, parts.panel, "OnLoseIt", {0, -345}, {420, 100},
                                    {.sprite = "White", .label = "No thanks", .fontSize = 46}, &T::OnLoseIt));
    // Zero alpha hides the white sprite, leaving only the words; they then stand straight on the
    // panel and take its ink colour.
    no->GetComponent<tw::Image>()->color = tw::Color(1, 1, 1, 0);
    if (tw::Transform* label = no->transform()->Find("Label"))
        label->gameObject()->GetComponent<tw::Text>()->color = kInk;
}

// The gem covers y from 0 to 260 and the amount from -115 to -5, just above the Watch button's top
// at -130. The amount starts empty and is reached through `txtGem`.
void FillWatchAd(PopupWatchAd& popup, const PopupTemplate::Parts& parts) {
    tw::Image* gem = Picture(parts.panel, "Gem", {0, 130}, {260, 260}, "Icon Gem");
    popup.iconEffect = Attention(gem->gameObject(), TypeAnim::Zoom);
    popup.txtGem = UiBuilder::Label(parts.panel, "TxtGem", "", {0, -60}, {700, 110}, 80, kInk);
    popup.txtGem->SetBold(true);
    WatchOrDecline(popup, parts);
}

// The watch-ad dialog's look with a song: the record disk, the song's name and the question.
void FillUnlockSong(PopupUnlockSong& popup, const PopupTemplate::Parts& parts) {
    // The column runs down without overlap: disk 105 to 305, song name 20 to 100, question -105 to
    // 5, then the Watch button from -130.
    tw::Image* disk = Picture(parts.panel, "Disk", {0, 205}, {200, 200}, "Icon Disk");
    popup.iconEffect = Attention(disk->gameObject(), TypeAnim::Zoom);
    popup.txtSong = UiBuilder::Label(parts.panel, "TxtSong", "", {0, 60}, {740, 80}, 60, kInk);
    popup.txtSong->SetBold(true);
    // A song's name can be of any length, so it is cut at the label's width instead of running
    // over the panel's rim.
    popup.txtSong->SetTruncate(true);
    tw::Text* question =
        UiBuilder::Label(parts.panel, "TxtQuestion", SongOffer::kWatchToUnlock, {0, -50}, {740, 110}, 44, kInk);
    question->SetWrap(true);
    // A translation may be much longer than the English question, so it wraps inside 740 x 110 and
    // its font size is fitted between 28 and 48.
    question->SetBestFit(true, 28, 48);
    LocalizedLabels::Of(question);
    WatchOrDecline(popup, parts);
}

void RegisterGiftRow() {
    // The function runs for each row that is made, so everything the row needs is built inside it
    // and nothing is shared between rows but the sprites. It returns the row's root, which carries
    // the `GiftCell`.
    tw::Resources::RegisterPrefab(HomePopupTemplates::kGiftRowPath, [](tw::Transform* parent) {
        tw::RectTransform* row = UiBuilder::Rect("Gift Cell", parent, {0, 0}, {840, kGiftRow});
        auto* cell = row->gameObject()->AddComponent<GiftCell>();
        tw::Button* bar = Handler(*cell, row, "OnSelectSong", {0, 0}, {840, 192}, {.sprite = "Button Green"},
                                  &GiftCell::OnSelectSong);
        auto* rt = static_cast<tw::RectTransform*>(bar->transform());
        rt->SetAnchors({0, 0}, {1, 1});
        // With the anchors at the parent's corners the size delta is added to the row's size, so
        // the size given to `Handler` no longer counts. At 840 wide the bar becomes 822, with 9
        // free on every side, and two touching rows show a gap of 18.
        rt->SetSizeDelta({-kRowGap, -kRowGap});
        cell->bar = bar->GetComponent<tw::Image>();
        cell->barBgSpr = {tw::SpriteLibrary::Find("Button Green"), tw::SpriteLibrary::Find("Button Blue"),
                          tw::SpriteLibrary::Find("Button Pink")};
        // Across the 822 wide bar the parts sit side by side: icon -395 to -245, song name -220 to
        // 200, claim pill 200 to 400. Widening one means moving its neighbour.
        tw::RectTransform* icon = UiBuilder::Rect("ObjectIcon", rt, {-320, 0}, {150, 150});
        Picture(icon, "Disc", {0, 0}, {150, 150}, "Circle", tw::Color(1, 1, 1, 0.9f));
        cell->imgIconBall = Picture(icon, "ImgIconBall", {0, 0}, {120, 120}, "Ball 1");
        cell->objectIcon = icon->gameObject();
        // Shares the icon's centre and is made after it, so the play mark lies over the ball
        // picture, and at 110 it leaves the rim of the 150 disc visible.
        tw::Button* play =
            Handler(*cell, rt, "OnPlayMusic", {-320, 0}, {110, 110}, {.sprite = "Icon Play"}, &GiftCell::OnPlayMusic);
        cell->playImg = play->GetComponent<tw::Image>();
        cell->playSpr = {tw::SpriteLibrary::Find("Icon Play"), tw::SpriteLibrary::Find("Icon Pause"),
                         tw::SpriteLibrary::Find("Icon Download")};
        tw::Text* name = Caption(rt, "SongName", "", {-10, 0}, {420, 80}, 50);
        name->SetAlignment(tw::TextAnchor::MiddleLeft);
        FitTitleOnOneLine(name);
        cell->txtSongTitle = name;
        tw::RectTransform* claim = UiBuilder::Rect("Claim", rt, {300, 0}, {200, 110});
        UiBuilder::AddImage(claim, "Panel Dark", tw::Color(1, 1, 1, 0.9f))->raycastTarget = false;
        cell->priceIconImg = Picture(claim, "PriceIconImg", {0, 24}, {56, 56}, "Icon Ad");
        LocalizedLabels::Of(Caption(claim, "Free", "Free", {0, -28}, {190, 46}, 34));
        return row->gameObject();
    });
}

void FillFreeGift(PopupFreeGift& popup, const PopupTemplate::Parts& parts) {
    const float top = kGiftPanel.y / 2;
    CloseButton(popup, parts, kGiftPanel, &PopupFreeGift::OnClose);
    popup.txtGem = Balance(parts, kGiftPanel, "TxtGem");

    tw::Button* gift = Handler(popup, parts.panel, "OnClaimGem", {0, top - 480}, {840, 340},
                               {.sprite = "Button Orange"}, &PopupFreeGift::OnClaimGem);
    tw::Image* box = Picture(gift->transform(), "ImgGift", {-240, 0}, {240, 240}, "Icon Gift");
    popup.imgGift = box;
    popup.iconGift = Attention(box->gameObject(), TypeAnim::ShakeL);
    popup.txtGemFree = Caption(gift->transform(), "TxtGemFree", "", {140, 60}, {520, 100}, 64);
    popup.txtTime = Caption(gift->transform(), "TxtTime", "", {140, -60}, {520, 90}, 60);

    LocalizedLabels::Of(Caption(parts.panel, "Videos", "Watch a video for a gift", {0, top - 700}, {840, 80}, 46, kInk))
        ->SetShadow(std::nullopt);
    tw::ListView* view = MakeList(parts.panel, {0, -330}, {880, 4 * kGiftRow});  // whole rows
    // The controller sits on the same object as the list view it drives. The row prefab is looked
    // up by path, so `RegisterGiftRow` has to have run before.
    auto* list = view->gameObject()->AddComponent<ListScrollGift>();
    list->myScroller = view;
    list->songPrefabs = tw::Resources::Load<tw::Prefab>(HomePopupTemplates::kGiftRowPath);
    popup.listData = list;
}

void BallButton(tw::Transform* strip, int index) {
    // Tiles fill the strip column by column, two to a column: even indexes go on top and odd ones
    // below. Index 5 gives column 5 / 2 = 2 and the lower row, so x is kStripColumnX + 2 *
    // kStripStep and y is -135.
    const auto column = static_cast<float>(index / 2);
    const Vector2 at{kStripColumnX + column * PopupShop::kStripStep, index % 2 == 0 ? 135.0f : -135.0f};
    tw::Button* button = UiBuilder::MakeButton(strip, "Ball", at, {kBallButton, kBallButton}, {.sprite = "Panel"});
    auto* shop = button->gameObject()->AddComponent<ButtonShop>();
    // The listener holds a `Ref` and tests it before the call, so a click does nothing when the
    // `ButtonShop` is gone.
    button->onClick.AddListener([ref = tw::Ref<ButtonShop>(shop)] {
        if (ref) ref->OnSelect();
    });
    // 24 larger than the tile, so 12 show on each side as a frame. That must stay within
    // `kFrameRoom` (14), or the strip's mask cuts the frame of the outer columns.
    shop->goSelect =
        Picture(button->transform(), "Select", {0, 0}, {kBallButton + 24, kBallButton + 24}, "Panel", kSelectFrame)
            ->gameObject();
    // Moved to the back of the tile's children so that the frame does not cover the ball.
    shop->goSelect->transform()->SetSiblingIndex(0);
    shop->goSelect->SetActive(false);
    shop->imgBall = Picture(button->transform(), "imgBall", {0, 6}, {170, 170}, "Ball 1");
    // The shade, the lock icon and the price all hang under this one object, so switching `goLock`
    // off clears them together. The price pill ends at -86 - 28 = -114, flush with the tile's
    // lower edge.
    tw::RectTransform* lock = UiBuilder::Rect("Lock", button->transform(), {0, 0}, {kBallButton, kBallButton});
    UiBuilder::AddImage(lock, "Panel", kLockShade)->raycastTarget = false;
    Picture(lock, "Icon", {80, 80}, {64, 64}, "Icon Lock");
    tw::RectTransform* price = UiBuilder::Rect("Price", lock, {0, -86}, {216, 56});
    UiBuilder::AddImage(price, "Panel Dark")->raycastTarget = false;
    shop->txtPrice = Caption(price, "TxtPrice", "", {0, 0}, {204, 50}, 36);
    shop->goLock = lock->gameObject();
}

void FillShop(PopupShop& popup, const PopupTemplate::Parts& parts) {
    const float top = kShopPanel.y / 2;
    CloseButton(popup, parts, kShopPanel, &PopupShop::OnClose);
    popup.txtMoney = Balance(parts, kShopPanel, "TxtMoney");
    // `Balance` returns only the label; its parent is the pill, used below as the start of the
    // gems' flight.
    tw::RectTransform* balance = static_cast<tw::RectTransform*>(popup.txtMoney->transform()->parent());

    tw::RectTransform* show = UiBuilder::Rect("OjectShow", parts.panel, {0, top - 560}, {600, 460});
    popup.ojectShow = show->gameObject();
    auto* showcase = show->gameObject()->AddComponent<BallShowcase>();
    tw::RectTransform* stage = UiBuilder::Rect("Stage", show, {0, -120}, {300, 300});
    // The characters are 260 square inside the 300 stage and hop half of `kShopHopHeight`.
    HomePopupTemplates::FillShowcase(*showcase, stage, 260, BallShowcase::kShopHopHeight / 2);
    popup.showcase = showcase;
    auto* celebration = parts.panel->gameObject()->AddComponent<PurchaseCelebration>();
    popup.celebration = celebration;
    celebration->from = balance;
    celebration->to = stage;
    popup.txtName = UiBuilder::Label(parts.panel, "TxtName", "", {0, top - 820}, {800, 90}, 64, kInk);
    popup.txtName->SetBold(true);

    // The one-space label gives the button a text to hold the price; it is found by name below and
    // spread over the button's width less 20 at each end.
    tw::Button* buy = Handler(popup, parts.panel, "OnBuy", {0, top - 960}, kWideButton,
                              {.sprite = "Button Green", .label = " ", .fontSize = 64}, &PopupShop::OnBuy);
    if (tw::Transform* label = buy->transform()->Find("Label")) {
        popup.txtPrice = label->gameObject()->GetComponent<tw::Text>();
        static_cast<tw::RectTransform*>(label)->SetAnchoredPosition({0, 0});
        static_cast<tw::RectTransform*>(label)->SetSizeDelta({kWideButton.x - 40, kWideButton.y});
    }
    popup.iconEffect = Attention(buy->gameObject(), TypeAnim::Zoom);
    popup.contentBuy = UiBuilder::Label(parts.panel, "ContentBuy", "", {0, top - 1080}, {860, 70}, 42, kInk);

    // The mask cuts off tiles outside the strip. Inside it lie two holders: `contentScroll`, which
    // moves as a whole, and `contain`, whose children are the tiles. Both are zero wide, which is
    // harmless because the tiles are placed from the centre and not from an edge.
    tw::RectTransform* viewport = UiBuilder::Rect("Strip", parts.panel, {0, kStripY}, kStripSize);
    viewport->gameObject()->AddComponent<tw::RectMask>();
    tw::RectTransform* scroll =
        UiBuilder::Rect("ContentScroll", viewport, {PopupShop::kStripRightmost, 0}, {0, kStripSize.y});
    scroll->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    popup.contentScroll = scroll;
    tw::RectTransform* contain = UiBuilder::Rect("Contain", scroll, {0, 0}, {0, kStripSize.y});
    popup.contain = contain->gameObject();
    for (int i = 0; i < DataManager::BallCount; ++i) BallButton(contain, i);
    const struct {
        const char* name;
        const char* sprite;
        float x;
        int steps;
        tw::Ref<tw::GameObject>& arrow;
    } arrows[] = {{"OnLeft", "Icon Arrow Left", -kArrowX, 1, popup.btnL},
                  {"OnRight", "Icon Arrow Right", kArrowX, -1, popup.btnR}};
    // `arrow` is a reference member, so the assignment at the end writes the popup's own `btnL` or
    // `btnR`. The left arrow passes 1 to `OnClickButton` and the right one -1.
    for (const auto& a : arrows) {
        tw::Button* arrow = Handler(popup, parts.panel, a.name, {a.x, kStripY}, kArrowSize, {.sprite = a.sprite},
                                    &PopupShop::OnClickButton, a.steps);
        arrow->GetComponent<tw::Image>()->color = kInk;
        a.arrow = arrow->gameObject();
    }
    // The gems of the purchase moment, above everything on the panel.
    for (int i = 0; i < kCelebrationGems; ++i) {
        tw::Image* gem = Picture(parts.panel, "FlyingGem", {0, 0}, {90, 90}, "Icon Gem");
        // Hidden until the celebration uses them, as all of them start at the panel's centre.
        gem->gameObject()->SetActive(false);
        celebration->gems.emplace_back(static_cast<tw::RectTransform*>(gem->transform()));
    }
}
}  // namespace

void HomePopupTemplates::FillShowcase(BallShowcase& showcase, tw::RectTransform* holder, float petSize,
                                      float hopHeight) {
    // Call this once for a showcase: the pets, tints and glow are appended to its lists, so a
    // second call would double them. All sizes scale with `petSize`.
    showcase.hopHeight = hopHeight;
    for (int i = 0; i < 3; ++i) {
        // Three puffs stand side by side at the feet: for a pet of 260 at x -78, 0 and 78 and y
        // -117. They hang under `holder` and not under `render`, so moving `render` leaves them on
        // the ground.
        tw::Image* puff = Picture(holder, "Fx", {static_cast<float>(i - 1) * petSize * 0.3f, -petSize * 0.45f},
                                  {petSize * 0.5f, petSize * 0.18f}, "Circle", kPuff);
        showcase.listFx[static_cast<std::size_t>(i)] = puff->gameObject();
        puff->gameObject()->SetActive(false);
    }
    tw::RectTransform* render = UiBuilder::Rect("Render", holder, {0, 0}, {petSize, petSize});
    showcase.render = render;
    // One glow serves every ball. It is made before the pets so that it shines from behind them,
    // at 1.35 times their size.
    tw::Image* glow = Picture(render, "Sparkle", {0, 0}, {petSize * 1.35f, petSize * 1.35f}, "Circle");
    showcase.listFxcolor.emplace_back(glow);
    // Ball numbers start at 1 but the lists at 0, so ball `id` has its picture and its tint at
    // index id - 1. The pets lie on the same spot and all start hidden. The eight tints repeat:
    // ball 8 takes index 7 and ball 9 index 0 again.
    for (int id = 1; id <= DataManager::BallCount; ++id) {
        tw::Image* pet = Picture(render, "Pet", {0, 0}, {petSize, petSize}, "Ball " + std::to_string(id));
        pet->gameObject()->SetActive(false);
        showcase.listPet.emplace_back(pet->gameObject());
        showcase.listcolor.push_back(kBallTints[static_cast<std::size_t>(id - 1) % std::size(kBallTints)]);
    }
}

void HomePopupTemplates::Register() {
    // The row comes first because `FillFreeGift` loads it by its path.
    RegisterGiftRow();
    PopupTemplate::Register<PopupWatchAd>(PopupWatchAd::TemplatePath, kWatchAdPanel, "FREE GEMS", &FillWatchAd);
    PopupTemplate::Register<PopupUnlockSong>(PopupUnlockSong::TemplatePath, kUnlockSongPanel, "NEW SONG",
                                             &FillUnlockSong);
    PopupTemplate::Register<PopupFreeGift>(PopupFreeGift::TemplatePath, kGiftPanel, "FREE GIFTS", &FillFreeGift);
    PopupTemplate::Register<PopupShop>(PopupShop::TemplatePath, kShopPanel, "SHOP", &FillShop);
}
