/*
 * Keeps a table of song states that fills itself: State runs LookUp on the first question and
 * answers from the table afterwards. Set changes an entry and tells the watchers, but only if the
 * state really differs. Watchers may call Watch and Unwatch from inside that call, so while
 * _announcing is set the list only grows and cancelled entries are merely blanked.
 */
#include "content/SongCatalogue.h"

#include <algorithm>

#include "content/Downloads.h"
#include "content/PlayerSongs.h"
#include "platform/audio/AudioClip.h"

SongState SongCatalogue::State(std::string_view fileName) {
    auto found = _states.find(fileName);
    if (found == _states.end()) found = _states.emplace(std::string(fileName), LookUp(fileName)).first;
    return found->second;
}

bool SongCatalogue::HasAudio(std::string_view fileName) {
    const SongState state = State(fileName);
    return state == SongState::BuiltIn || state == SongState::OnDevice;
}

bool SongCatalogue::AnyDownloading() const {
    return std::any_of(_states.begin(), _states.end(),
                       [](const auto& song) { return song.second == SongState::Downloading; });
}

void SongCatalogue::Set(std::string_view fileName, SongState state) {
    if (State(fileName) == state) return;
    // The find cannot miss: the State call above has just made the entry if there was none.
    _states.find(fileName)->second = state;
    // By index, and nothing is removed meanwhile: a watcher told may start or stop watching.
    _announcing = true;
    // The count is taken beforehand, so a watcher added during the round is not told of this
    // change.
    const std::size_t count = _watchers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a Watch call from inside OnSongChanged may reallocate the vector.
        const Entry entry = _watchers[i];
        if (entry.watcher && entry.owner) entry.watcher->OnSongChanged(fileName, state);
    }
    _announcing = false;
}

void SongCatalogue::Recheck() {
    // Failed is forgotten as well, so such a song is next reported by what the disk holds.
    // Watchers are not told.
    std::erase_if(_states, [](const auto& song) { return song.second != SongState::Downloading; });
}

void SongCatalogue::Watch(const tw::Object& owner, Watcher& watcher) {
    for (const Entry& entry : _watchers)
        if (entry.watcher == &watcher && entry.owner) return;
    // Entries blanked by Unwatch or whose owner is gone are dropped here, except during a round,
    // where erasing would shift the indexes Set is walking.
    if (!_announcing) std::erase_if(_watchers, [](const Entry& entry) { return !entry.owner || !entry.watcher; });
    _watchers.push_back({tw::Ref<tw::Object>(const_cast<tw::Object*>(&owner)), &watcher});
}

void SongCatalogue::Unwatch(const Watcher& watcher) {
    for (Entry& entry : _watchers)
        if (entry.watcher == &watcher) entry.watcher = nullptr;
}

// Gives only Absent, BuiltIn or OnDevice; Downloading and Failed enter the table through Set
// alone.
SongState SongCatalogue::LookUp(std::string_view fileName) {
    const std::string name(fileName);
    if (!Downloads::IsPlainFileName(name)) return SongState::Absent;
    if (PlayerSongs::LevelOf(name)) return SongState::OnDevice;
    if (tw::AudioClip::IsShipped("Sounds/Music/" + name)) return SongState::BuiltIn;
    return Downloads::IsSongDownloaded(name) ? SongState::OnDevice : SongState::Absent;
}
