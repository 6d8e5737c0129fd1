#pragma once
#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "content/SongCatalogue.h"
#include "platform/Object.h"
#include "platform/Tween.h"
#include "screens/Popups.h"

namespace tw {
class Text;
class Transform;
}  // namespace tw

// Stands in front of the screen while a song is fetched: a spinner and a percentage
// that runs on its own to a random point below 40 %, then to 100 % when the song is
// there. Drawn above the other dialogs, on "Canvas Popup 3". Shown for a song, it reads
// the song catalogue and closes by itself when that song's download fails.
class PopupDownload : public PopupInstance<PopupDownload>, public SongCatalogue::Watcher {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupDownload/Popup Download";
    static constexpr float kProgressSeconds = 1.0f;
    static constexpr float kSpinSeconds = 1.0f;
    static constexpr int kRandomMin = 10;
    static constexpr int kRandomMax = 39;

    tw::Ref<tw::Text> txtPercent;
    tw::Ref<tw::Transform> line;  // the spinner
    int pausePercent = 0;

    static tw::GameObject* ParentCanvas() { return CanvasPopup3(); }

    // Opens with fresh progress, in front of the download of the song file `song` (none
    // when empty).
    static void Show(std::string_view song = {});
    // Runs the progress to 100 %, then empties the dialog stack and closes; `action`
    // (may be empty) runs once the dialog has closed.
    static void Done(std::function<void()> action);
    // The download failed or was refused: closes at once, so the screen under it takes
    // taps again; nothing runs after the close.
    static void Fail();

    void Appear() override;
    void Disappear() override;
    void OnSongChanged(std::string_view fileName, SongState state) override;

private:
    bool IsOpen() const;
    void StartProgress();
    void RunProgress(float from, float to, std::function<void()> then);
    void ShowPercent(float value);

    tw::TweenHandle _progress;
    std::string _song;
};
