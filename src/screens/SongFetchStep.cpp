#include "screens/SongFetchStep.h"

#include "config/DataManager.h"
#include "content/Downloads.h"
#include "foundation/MySingleton.h"
#include "platform/Log.h"
#include "screens/PopupDownload.h"
#include "screens/Scenes.h"

void SongFetchStep::Start() {
    const MusicModel song = Data().GetMusicConfig(Level);
    const auto failed = [] {
        PopupDownload::Fail();
        if (onFailed) onFailed();
    };
    const int result = Downloads::Ensure().Download(
        DownloadType::Song, song.File_Name,
        [] { PopupDownload::Done([] { Scenes::ChangeScene(SceneName::MainZephyrScene); }); }, failed);
    if (result == Downloads::kStarted) {
        PopupDownload::Show(song.File_Name);
    } else if (result == Downloads::kAlreadyHere) {
        Scenes::ChangeScene(SceneName::MainZephyrScene);
    } else {
        tw::Log::Warning("[SongFetchStep] Start(): song " + std::to_string(Level) + " cannot be fetched (answer " +
                         std::to_string(result) + ")");
        failed();
    }
}
