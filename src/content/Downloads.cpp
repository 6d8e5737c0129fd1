#include "content/Downloads.h"

#include <filesystem>

#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

bool Downloads::IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

void Downloads::CheckConfigs() {}

std::string Downloads::GetLocalFullSongPath(const std::string& song_id) {
    return (tw::Device::PersistentDataPath() / songs_folder / (song_id + song_file_extension)).string();
}

bool Downloads::IsSongDownloaded(const std::string& song_id) {
    if (!IsPlainFileName(song_id)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(GetLocalFullSongPath(song_id), ec);
}

tw::Routine Downloads::LoadSong(std::string song_id, std::function<void(tw::AudioClip*)> onComplete,
                                std::function<void()> onFail) {
    if (!IsSongDownloaded(song_id)) co_return;
    co_await tw::NextFrame{};
    auto& slot = _loadedSongs[song_id];
    if (!slot) slot = tw::AudioClip::FromFile(GetLocalFullSongPath(song_id));
    if (!slot) {
        _loadedSongs.erase(song_id);
        if (onFail) onFail();
        co_return;
    }
    if (onComplete) onComplete(slot.get());
}

Downloads& Downloads::Ensure() {
    if (Downloads* manager = Instance()) return *manager;
    tw::GameObject* host = tw::GameObject::Create("Downloads");
    return *host->AddComponent<Downloads>();
}

int Downloads::Download(DownloadType type, const std::string& id, std::function<void()> /*onComplete*/,
                        std::function<void()> onFail) {
    if (type == DownloadType::Song && IsSongDownloaded(id)) return kAlreadyHere;
    if (tw::Device::InternetReachability() == tw::NetworkReachability::NotReachable) return kOffline;
    StartRoutine(_FailLater(type, id, std::move(onFail)));
    return kStarted;
}

// No cloud storage is connected: the request fails on the next frame.
tw::Routine Downloads::_FailLater(DownloadType type, std::string id, std::function<void()> onFail) {
    co_await tw::NextFrame{};
    tw::Log::Warning(std::string("[Downloads] Download(): ") + (type == DownloadType::Song ? "song" : "table") + " \"" +
                     id + "\" not fetched: no cloud storage is connected");
    if (onFail) onFail();
}
