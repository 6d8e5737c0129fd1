#pragma once
#include <filesystem>
#include <memory>

#include "content/SongImport.h"
#include "platform/Object.h"
#include "screens/Popups.h"

namespace tw {
class GameObject;
class Image;
class Text;
}  // namespace tw

// The import of one song of the player's, on the screen: the file's name, a bar that
// fills as the import goes (polled each frame, never waited for) and what it is doing;
// then "Play" for the new song, or the reason it could not be added. "Cancel" gives the
// import up and leaves nothing of it.
class PopupImportSong : public PopupInstance<PopupImportSong> {
public:
    static constexpr char TemplatePath[] = "Prefabs/Pop-ups/PopupImportSong/Popup ImportSong";
    static constexpr char kReading[] = "Reading the song…";
    static constexpr char kFindingBeat[] = "Finding the beat…";
    static constexpr char kChecking[] = "Making sure the level can be won…";
    static constexpr char kReady[] = "Added to My songs!";

    tw::Ref<tw::Text> txtSong;
    tw::Ref<tw::Text> txtStage;
    tw::Ref<tw::Image> fill;
    // Cancel while it runs; then Play and Later for a song added, OK for one that was not.
    tw::Ref<tw::GameObject> btnCancel, btnPlay, btnLater, btnOk;

    // Opens the dialog on an import of `file`; false when another is under way.
    static bool Start(const std::filesystem::path& file, const std::filesystem::path& prover);
    // The dialog is open (an import under way, or its outcome still shown).
    static bool Busy();
    // The dialog as an import shows it at `stage` and `progress`, without one (to look at).
    static void ShowAt(const std::string& title, SongImport::Stage stage, float progress);
    const SongImport* Job() const { return _job.get(); }

    void Appear() override;
    void OnCancel();
    void OnPlay();
    void OnOk();

protected:
    void Update() override;

private:
    // Draws `stage` (with the failure's message) and the bar at `progress`.
    void ShowStage(SongImport::Stage stage, SongImport::Failure failure, float progress);

    std::unique_ptr<SongImport> _job;
    SongImport::Stage _shown = SongImport::Stage::Reading;
};
