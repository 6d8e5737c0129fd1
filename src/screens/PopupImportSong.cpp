/*
 * Runs one import from the dialog and draws its progress. Start creates the job, Update polls it
 * each frame and redraws the caption and buttons only when the stage differs from _shown, and a
 * button ends it. A job still held in an open dialog counts as busy, even when finished, so the
 * next file waits until the player has closed the outcome.
 */
#include "screens/PopupImportSong.h"

#include "config/DataManager.h"
#include "config/LocalizationManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/PlayerSongShelf.h"
#include "screens/SongOffer.h"

namespace {
std::string Localized(const char* key) { return Toolkit::LocalizationManager::Instance()->LoadKey(key); }
}  // namespace

bool PopupImportSong::Start(const std::filesystem::path& file, const std::filesystem::path& prover) {
    if (Busy()) return false;
    PopupImportSong* popup = CheckInstance();
    if (!popup) return false;
    // Set before Appear, which draws its first stage from the job.
    popup->_job = std::make_unique<SongImport>(file, prover);
    // Forgets the last import's outcome; a leftover Done would hide this import's own change to
    // Done from Update.
    popup->_shown = SongImport::Stage::Reading;
    if (popup->txtSong) popup->txtSong->SetTextCut(SongImport::TitleOf(file));
    popup->Appear();
    return true;
}

bool PopupImportSong::Busy() {
    const PopupImportSong* popup = Instance();
    return popup && popup->gameObject()->activeSelf() && popup->_job;
}

void PopupImportSong::ShowAt(const std::string& title, SongImport::Stage stage, float progress) {
    PopupImportSong* popup = CheckInstance();
    if (!popup || Busy()) return;
    popup->_job.reset();
    if (popup->txtSong) popup->txtSong->SetTextCut(title);
    // The base version is called because the stage comes from the arguments here, not from a job,
    // and is drawn before the animation starts.
    popup->Popups::Appear();
    popup->ShowStage(stage, SongImport::Failure::None, progress);
    popup->AnimateAppear();
}

void PopupImportSong::Appear() {
    Popups::Appear();
    if (_job) ShowStage(_job->StageNow(), _job->Problem(), _job->Progress());
    AnimateAppear();
}

void PopupImportSong::Update() {
    if (!_job) return;
    _job->Poll();
    if (fill) fill->SetFillAmount(_job->Progress());
    if (_job->StageNow() != _shown) {
        _shown = _job->StageNow();
        // Runs once, on the change to Done, and before the Play button shows, so the song is in
        // the lists by the time it can be tapped.
        if (_shown == SongImport::Stage::Done) PlayerSongShelf::Added(_job->Made().level);
        ShowStage(_shown, _job->Problem(), _job->Progress());
    }
}

void PopupImportSong::ShowStage(SongImport::Stage stage, SongImport::Failure failure, float progress) {
    const char* key = "";
    switch (stage) {
    case SongImport::Stage::Reading: key = kReading; break;
    case SongImport::Stage::Analysing: key = kFindingBeat; break;
    case SongImport::Stage::Proving:
    case SongImport::Stage::Saving: key = kChecking; break;
    case SongImport::Stage::Done: key = kReady; break;
    case SongImport::Stage::Failed: key = SongImport::Message(failure); break;
    }
    if (txtStage) txtStage->SetText(Localized(key));
    if (fill) fill->SetFillAmount(progress);
    const bool running = stage != SongImport::Stage::Done && stage != SongImport::Stage::Failed;
    if (btnCancel) btnCancel->SetActive(running);
    if (btnPlay) btnPlay->SetActive(stage == SongImport::Stage::Done);
    if (btnLater) btnLater->SetActive(stage == SongImport::Stage::Done);
    if (btnOk) btnOk->SetActive(stage == SongImport::Stage::Failed);
    // A song that could not be added shows its reason, not an empty bar.
    if (fill && fill->transform()->parent())
        fill->transform()->parent()->gameObject()->SetActive(stage != SongImport::Stage::Failed);
}

void PopupImportSong::OnCancel() {
    // A refused close leaves the import running.
    if (!CloseByButton() || !_job) return;
    _job->Cancel();
    // The worker may still be inside a step, so the job moves to the shelf instead of being
    // destroyed here. The empty _job also ends Busy.
    PlayerSongShelf::Retire(std::move(_job));
}

void PopupImportSong::OnOk() {
    if (CloseByButton()) _job.reset();
}

void PopupImportSong::OnPlay() {
    if (!_job || _job->StageNow() != SongImport::Stage::Done) return;
    // Copied, because the closing callback destroys the job before the song is used.
    const MusicModel song = _job->Made();
    CloseByButton([this, song] {
        _job.reset();
        SongOffer::PlayFromHome(song);
    });
}
