/*
 * Asks for the song's download once, when the component starts, and turns each answer into either
 * the play scene or the failure path.
 */
#include "screens/SongFetchStep.h"

#include "config/DataManager.h"
#include "content/Downloads.h"
#include "platform/Log.h"
#include "screens/PopupDownload.h"
#include "screens/Scenes.h"

void SongFetchStep::Start() {
    const MusicModel song = Data().GetMusicConfig(level);
    const auto failed = [] {
        PopupDownload::Fail();
        if (const auto& onFailed = OnFailed()) onFailed();
    };
    const int result = Downloads::Ensure().Download(
        DownloadType::Song, song.fileName,
        [] { PopupDownload::Done([] { Scenes::ChangeScene(SceneName::PlayScene); }); }, failed);
    if (result == Downloads::kStarted) {
        PopupDownload::Show(song.fileName);
    } else if (result == Downloads::kAlreadyHere) {
        // No dialog was opened on this path, so the scene changes directly and not through
        // PopupDownload::Done.
        Scenes::ChangeScene(SceneName::PlayScene);
    } else {
        tw::Log::Warning("[SongFetchStep] Start(): song " + std::to_string(level) + " cannot be fetched (answer " +
                         std::to_string(result) + ")");
        // A refused download is handled like one that broke off, so `onFailed` hears of both.
        failed();
    }
}
