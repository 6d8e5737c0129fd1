/*
 * Browses folders and hands a picked audio file to PlayerSongShelf. Open is the one place where
 * the folder and its entries change, and it ends by reloading the list, which asks this dialog for
 * its rows. A tap travels from a row's tapped callback with the row's index to Choose, which opens
 * a folder or closes the dialog with the file.
 */
#include "screens/PopupSongPicker.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "play/GameStatics.h"
#include "screens/PlayerSongShelf.h"

// Both kinds of entry set the same parts, so a row bound before keeps nothing of its former entry.
void SongPickerRow::Bind(const tw::AudioFolder::Entry& entry, int at) {
    index = at;
    if (txtName) txtName->SetText(entry.name);
    if (icon) icon->SetSprite(tw::SpriteLibrary::Find(entry.folder ? "Icon Disk" : "Icon Music"));
    if (bar) bar->SetSprite(tw::SpriteLibrary::Find(entry.folder ? "Button Orange" : "Button Blue"));
    if (arrow) arrow->SetActive(entry.folder);
}

void SongPickerRow::OnTap() {
    if (tapped) tapped(index);
}

void PopupSongPicker::Show(const std::filesystem::path& folder) {
    PopupSongPicker* popup = CheckInstance();
    if (!popup) return;
    // The list needs its source before Open, which ends in ReloadData.
    if (popup->list) popup->list->SetDataSource(popup);
    popup->Open(folder);
    popup->Appear();
    popup->AnimateAppear();
}

void PopupSongPicker::OnDestroy() {
    // The list must not keep a pointer to a destroyed dialog, but a source set by another object
    // is left alone.
    if (list && list->dataSource() == this) list->SetDataSource(nullptr);
    Popups::OnDestroy();
}

void PopupSongPicker::Open(const std::filesystem::path& folder) {
    std::string problem;
    _folder = folder;
    _entries = tw::AudioFolder::List(folder, problem);
    // The folder's own name (the root's is "/"): the end of a long path is what tells it apart.
    if (txtFolder) txtFolder->SetText(folder.has_relative_path() ? folder.filename().string() : folder.string());
    if (txtEmpty) txtEmpty->SetActive(_entries.empty());
    // The root has no relative path and so no folder above it.
    if (btnUp) btnUp->SetActive(folder.has_relative_path());
    if (list) list->ReloadData();
}

void PopupSongPicker::Choose(int index) {
    if (GameStatics::Current().isAnimating || index < 0 || index >= static_cast<int>(_entries.size())) return;
    // A copy, since Open replaces _entries.
    const tw::AudioFolder::Entry entry = _entries[static_cast<std::size_t>(index)];
    if (entry.folder) {
        if (TakeTap()) Open(_folder / entry.name);
        return;
    }
    const std::filesystem::path file = _folder / entry.name;
    CloseByButton([file] { PlayerSongShelf::Ask(file); });
}

void PopupSongPicker::OnUp() {
    if (!TakeTap() || !_folder.has_relative_path()) return;
    Open(_folder.parent_path());
}

void PopupSongPicker::OnClose() { CloseByButton(); }

int PopupSongPicker::GetNumberOfCells(tw::ListView&) { return static_cast<int>(_entries.size()); }

float PopupSongPicker::GetCellViewSize(tw::ListView&, int) { return kRowSize; }

tw::ListViewCell* PopupSongPicker::GetCellView(tw::ListView& listView, int dataIndex) {
    const tw::Prefab* row = tw::Resources::Load<tw::Prefab>(RowPath);
    auto* cell = row ? dynamic_cast<SongPickerRow*>(listView.GetCellView(*row)) : nullptr;
    if (!cell) return nullptr;
    cell->tapped = [self = tw::Ref<PopupSongPicker>(this)](int index) {
        if (self) self->Choose(index);
    };
    // dataIndex has to be below GetNumberOfCells, as it is used here without a test.
    cell->Bind(_entries[static_cast<std::size_t>(dataIndex)], dataIndex);
    return cell;
}
