/*
 * Lays out the song picker and its rows, the import and delete dialogs, and the hint for an empty
 * song list. Register puts the row and the dialogs under resource paths; for a dialog,
 * PopupTemplate builds the shell and passes its parts to a Fill function here. That function adds
 * the widgets, ties the buttons to the dialog's methods and stores in the dialog's fields the
 * widgets it needs later. EmptyHint differs in being built at once on a given page. Positions are
 * measured from the parent's centre with y upward.
 */
#include "authored/PlayerSongTemplates.h"

#include "authored/LocalizedLabels.h"
#include "authored/PopupTemplate.h"
#include "authored/TemplateKit.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/services/UiBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/PopupDeleteSong.h"
#include "screens/PopupImportSong.h"
#include "screens/PopupSongPicker.h"
#include "screens/SelectMusicManager.h"

using tw::UiBuilder;
using tw::Vector2;
using namespace TemplateKit;

namespace {
constexpr tw::Color kInk = PopupTemplate::kTitleColor;
constexpr tw::Color kDimInk{0.35f, 0.37f, 0.5f, 1};
constexpr tw::Color kBarTrack{0.2f, 0.22f, 0.35f, 0.25f};
constexpr tw::Color kBarFill{0.3f, 0.8f, 0.45f, 1};
constexpr Vector2 kPickerPanel{960, 1600};
constexpr Vector2 kPickerList{840, 1050};
constexpr Vector2 kImportPanel{860, 1000};
constexpr Vector2 kDeletePanel{860, 900};
constexpr Vector2 kWideButton{560, 150};
constexpr Vector2 kHintButton{680, 150};  // its caption beside the note, in every language
// As wide as kPickerList, so a row fills the list from side to side; change both widths together.
constexpr Vector2 kRow{840, PopupSongPicker::kRowSize};

// A quiet text button (no plate), as the dialogs' "No thanks".
template <class T>
tw::Button* QuietButton(T& popup, tw::Transform* panel, const char* name, float y, const char* label,
                        void (T::*handler)()) {
    tw::Button* button = LocalizedLabels::Of(
        Handler(popup, panel, name, {0, y}, {460, 100}, {.sprite = "White", .label = label, .fontSize = 46}, handler));
    // The plate is made fully transparent instead of being removed, so the button keeps an image
    // covering its whole 460 by 100 area and not just the letters.
    button->GetComponent<tw::Image>()->color = tw::Color(1, 1, 1, 0);
    // The caption is a child found by name, so it is recoloured only if it exists. It needs dark
    // ink because it stands directly on the panel.
    if (tw::Transform* text = button->transform()->Find("Label"))
        text->gameObject()->GetComponent<tw::Text>()->color = kInk;
    return button;
}

tw::Text* Line(tw::Transform* parent, const char* name, const char* text, Vector2 at, Vector2 size, float font,
               tw::Color ink, bool bold) {
    tw::Text* label = UiBuilder::Label(parent, name, text, at, size, font, ink);
    label->SetBold(bold);
    label->SetWrap(true);
    // Long translations shrink to as little as 60% before they overflow: a size of 44 can go down
    // to 26.4.
    label->SetBestFit(true, font * 0.6f, font);
    label->raycastTarget = false;
    return label;
}

// The record disk at `diskY` and the song's name under it, on one line and as written.
tw::Text* SongHeading(const PopupTemplate::Parts& parts, float diskY) {
    // The name's centre lies 140 below the disk's. With diskY = 230 the disk ends at 140 and the
    // name covers 130 down to 50, leaving a gap of 10.
    Picture(parts.panel, "Disk", {0, diskY}, {180, 180}, "Icon Disk");
    tw::Text* name = UiBuilder::Label(parts.panel, "TxtSong", "", {0, diskY - 140}, {740, 80}, 56, kInk);
    name->SetBold(true);
    name->SetWrap(false);
    // A song's name is the player's own text, so anything in it that looks like a markup tag must
    // appear literally. For the same reason the label is not passed to LocalizedLabels.
    name->SetRichText(false);
    return name;
}

void RegisterPickerRow() {
    tw::Resources::RegisterPrefab(PopupSongPicker::RowPath, [](tw::Transform* parent) {
        tw::RectTransform* row = UiBuilder::Rect("Picker Row", parent, {0, 0}, kRow);
        auto* cell = row->gameObject()->AddComponent<SongPickerRow>();
        tw::Button* bar = UiBuilder::MakeButton(row, "OnTap", {0, 0}, {kRow.x, kRow.y - 14}, {.sprite = "Button Blue"},
                                                [target = tw::Ref<SongPickerRow>(cell)] {
                                                    if (SongPickerRow* view = target.Get()) view->OnTap();
                                                });
        auto* rt = static_cast<tw::RectTransform*>(bar->transform());
        // Stretches the bar to the row, replacing the fixed size given above. The -14 then means
        // 14 less than the row's height, which leaves 7 free above and below.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, -14});
        cell->bar = bar->GetComponent<tw::Image>();
        cell->icon = Picture(rt, "Icon", {-kRow.x / 2 + 70, 0}, {84, 84}, "Icon Music");
        // With a row 840 wide the name is 600 wide around x = 30, so it runs from -270 to 330. The
        // icon ends at -308 and the arrow starts at 330, so widening the name would run it into
        // the arrow.
        tw::Text* name = Caption(rt, "TxtName", "", {30, 0}, {kRow.x - 240, kRow.y - 30}, 42);
        name->SetAlignment(tw::TextAnchor::MiddleLeft);
        name->SetTruncate(true);
        cell->txtName = name;
        cell->arrow = Picture(rt, "Arrow", {kRow.x / 2 - 60, 0}, {60, 60}, "Icon Arrow Right")->gameObject();
        return row->gameObject();
    });
}

void FillPicker(PopupSongPicker& popup, const PopupTemplate::Parts& parts) {
    const float top = kPickerPanel.y / 2;
    tw::Button* close = Handler(popup, parts.panel, "OnClose", {kPickerPanel.x / 2 - 90, top - 90}, {110, 110},
                                {.sprite = "Button Pink", .icon = "Icon Close"}, &PopupSongPicker::OnClose);
    // Needs the close button already placed, since the title's new width is worked out from its
    // position and size.
    PopupTemplate::KeepTitleClearOf(parts, *static_cast<tw::RectTransform*>(close->transform()));
    popup.btnUp = Handler(popup, parts.panel, "OnUp", {-kPickerPanel.x / 2 + 110, top - 250}, {130, 110},
                          {.sprite = "Button Orange", .icon = "Icon Arrow Left"}, &PopupSongPicker::OnUp)
                      ->gameObject();
    // Shows a folder, not a phrase, so it is not localized; a long one is cut on its single line
    // instead of wrapping into the list.
    tw::Text* folder = UiBuilder::Label(parts.panel, "TxtFolder", "", {70, top - 250}, {680, 90}, 36, kDimInk);
    folder->SetAlignment(tw::TextAnchor::MiddleLeft);
    folder->SetWrap(false);
    folder->SetTruncate(true);
    folder->raycastTarget = false;
    popup.txtFolder = folder;
    // With a panel 1600 high, top is 800 and the list starts at 470. It is placed by its centre,
    // -55, and ends at -580, clear of the hint at -690.
    const float listTop = top - 330;
    tw::ListView* list = MakeList(parts.panel, {0, listTop - kPickerList.y / 2}, kPickerList);
    // One wheel step moves the list by exactly one row.
    list->wheelStep = PopupSongPicker::kRowSize;
    popup.list = list;
    // Lies over the list's own area, 200 below its top, so it is kept as a game object that can be
    // switched separately.
    popup.txtEmpty = LocalizedLabels::Of(Line(parts.panel, "TxtEmpty", PopupSongPicker::kNothingHere,
                                              {0, listTop - 200}, {740, 120}, 44, kDimInk, false))
                         ->gameObject();
    LocalizedLabels::Of(Line(parts.panel, "TxtHint", "MP3, Ogg, FLAC or WAV, 20 minutes at most.", {0, -top + 110},
                             {800, 80}, 36, kDimInk, false));
}

void FillImport(PopupImportSong& popup, const PopupTemplate::Parts& parts) {
    popup.txtSong = SongHeading(parts, 230);
    tw::RectTransform* track = UiBuilder::Rect("Bar", parts.panel, {0, -5}, {680, 44});
    UiBuilder::AddImage(track, "Bar Background", kBarTrack)->raycastTarget = false;
    tw::Image* fill = UiBuilder::AddImage(UiBuilder::Stretched("Fill", track), "Bar Fill", kBarFill);
    fill->SetType(tw::Image::Type::Filled);
    fill->SetFillMethod(tw::Image::FillMethod::Horizontal);
    // The bar starts empty; the amount runs from 0 to 1 and uncovers the image from one side
    // without resizing it.
    fill->SetFillAmount(0);
    fill->raycastTarget = false;
    popup.fill = fill;
    popup.txtStage = Line(parts.panel, "TxtStage", "", {0, -110}, {740, 120}, 42, kInk, false);
    // Play, OK and Cancel all sit at y = -270, so no two of them may be visible together. They are
    // stored as game objects for that switching.
    popup.btnPlay =
        LocalizedLabels::Of(Handler(popup, parts.panel, "OnPlay", {0, -270}, kWideButton,
                                    {.sprite = "Button Green", .label = "Play", .icon = "Icon Play", .fontSize = 64},
                                    &PopupImportSong::OnPlay))
            ->gameObject();
    popup.btnOk =
        LocalizedLabels::Of(Handler(popup, parts.panel, "OnOk", {0, -270}, kWideButton,
                                    {.sprite = "Button Blue", .label = "OK", .fontSize = 64}, &PopupImportSong::OnOk))
            ->gameObject();
    popup.btnCancel =
        QuietButton(popup, parts.panel, "OnCancel", -270, "Cancel", &PopupImportSong::OnCancel)->gameObject();
    // Shares OnOk with the OK button, so both close the matter in the same way. It fits under Play
    // without overlap: Play ends at -345, where this one begins.
    popup.btnLater = QuietButton(popup, parts.panel, "OnLater", -395, "Later", &PopupImportSong::OnOk)->gameObject();
}

// Only the song's name is stored, because the question and both buttons stay the same for any
// song.
void FillDelete(PopupDeleteSong& popup, const PopupTemplate::Parts& parts) {
    popup.txtSong = SongHeading(parts, 190);
    LocalizedLabels::Of(
        Line(parts.panel, "TxtQuestion", PopupDeleteSong::kQuestion, {0, -60}, {740, 120}, 44, kInk, false));
    LocalizedLabels::Of(Handler(popup, parts.panel, "OnDelete", {0, -215}, kWideButton,
                                {.sprite = "Button Pink", .label = "Delete", .fontSize = 64},
                                &PopupDeleteSong::OnDelete));
    QuietButton(popup, parts.panel, "OnKeep", -350, "Keep", &PopupDeleteSong::OnKeep);
}
}  // namespace

void PlayerSongTemplates::Register() {
    RegisterPickerRow();
    // The dialog type is written out because it cannot be deduced from a plain function pointer
    // passed as a std::function.
    PopupTemplate::Register<PopupSongPicker>(PopupSongPicker::TemplatePath, kPickerPanel, "PICK A SONG", &FillPicker);
    PopupTemplate::Register<PopupImportSong>(PopupImportSong::TemplatePath, kImportPanel, "NEW SONG", &FillImport);
    PopupTemplate::Register<PopupDeleteSong>(PopupDeleteSong::TemplatePath, kDeletePanel, "DELETE SONG", &FillDelete);
}

// The button calls straight into `tabs`, so that object has to live as long as the hint. The text
// follows the width of `size`, but the heights are fixed: text and button together reach from 190
// down to -205 around the centre.
tw::GameObject* PlayerSongTemplates::EmptyHint(tw::Transform* page, Vector2 centre, Vector2 size,
                                               SelectMusicManager& tabs) {
    tw::RectTransform* hint = UiBuilder::Rect("EmptyHint", page, centre, size);
    UiBuilder::AddImage(hint, "Panel Dark", {1, 1, 1, 0.85f})->raycastTarget = false;
    LocalizedLabels::Of(Caption(hint, "TxtHint",
                                "Drop an audio file on this window, or pick one to play it as a level.", {0, 90},
                                {size.x - 80, 200}, 44))
        ->SetWrap(true);
    LocalizedLabels::Of(Handler(tabs, hint, "OnAddSong", {0, -130}, kHintButton,
                                {.sprite = "Button Green", .label = "Add a song", .icon = "Icon Music", .fontSize = 56},
                                &SelectMusicManager::OnAddSong));
    hint->gameObject()->SetActive(false);
    return hint->gameObject();
}
