#pragma once
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/AudioFolder.h"
#include "platform/Object.h"
#include "platform/ui/ListView.h"
#include "platform/ui/ListViewCell.h"
#include "screens/Popups.h"

namespace tw {
class Image;
class Text;
}  // namespace tw

// One entry of the song picker: a folder (opened by a tap; an orange bar with an arrow) or
// an audio file (picked by a tap; a blue bar with a note).
class SongPickerRow : public tw::ListViewCell {
public:
    tw::Ref<tw::Text> txtName;
    tw::Ref<tw::Image> icon;
    tw::Ref<tw::Image> bar;         // orange for a folder, blue for a song
    tw::Ref<tw::GameObject> arrow;  // shown on folders
    std::function<void(int)> tapped;
    int index = 0;

    void Bind(const tw::AudioFolder::Entry& entry, int at);
    void OnTap();
};

// The game's own file picker, opened from "My songs": the folders and audio files of one
// folder (it opens in the music folder, else the home folder), "Up" to the folder above,
// a tap on a folder to open it and on a file to add it as a song.
class PopupSongPicker : public PopupInstance<PopupSongPicker>, public tw::IListViewDataSource {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupSongPicker/Popup SongPicker";
    static constexpr char RowPath[] = "Prefabs/Pop-ups/PopupSongPicker/Picker Row";
    static constexpr char kNothingHere[] = "No songs or folders here.";
    static constexpr float kRowSize = 130;

    tw::Ref<tw::Text> txtFolder;
    tw::Ref<tw::ListView> list;
    tw::Ref<tw::GameObject> txtEmpty;
    tw::Ref<tw::GameObject> btnUp;

    static void Show(const std::filesystem::path& folder = tw::AudioFolder::Start());
    const std::filesystem::path& Folder() const { return _folder; }
    const std::vector<tw::AudioFolder::Entry>& Entries() const { return _entries; }

    // Opens the folder shown, or picks the file.
    void Choose(int index);
    void OnUp();
    void OnClose();

    int GetNumberOfCells(tw::ListView& list) override;
    float GetCellViewSize(tw::ListView& list, int dataIndex) override;
    tw::ListViewCell* GetCellView(tw::ListView& list, int dataIndex) override;

protected:
    void OnDestroy() override;

private:
    void Open(const std::filesystem::path& folder);

    std::filesystem::path _folder;
    std::vector<tw::AudioFolder::Entry> _entries;
};
