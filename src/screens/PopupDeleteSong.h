#pragma once
#include <functional>
#include <string>

#include "platform/Object.h"
#include "screens/Popups.h"

namespace tw {
class Text;
}

// The question before one of the player's songs is deleted: the song's name and "Delete
// this song? Its stars and best score go with it." "Delete" runs the opener's action once
// the dialog has closed; "Keep" runs nothing.
class PopupDeleteSong : public PopupInstance<PopupDeleteSong> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupDeleteSong/Popup DeleteSong";
    static constexpr char kQuestion[] = "Delete this song? Its stars and best score go with it.";

    tw::Ref<tw::Text> txtSong;

    static void Show(const std::string& songName, std::function<void()> onDelete);

    void Appear() override;
    void OnDelete();
    void OnKeep();

private:
    std::function<void()> _onDelete;
};
