#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"

// Where a song's audio stands: shipped with the game, downloaded onto the device, being
// downloaded, its last download failed, or not here at all.
enum class SongState : std::uint8_t { Absent, BuiltIn, OnDevice, Downloading, Failed };

// The one place that knows each song's state, by the song's file name (a table's
// `fileName`). A song is looked up on the disk and in the shipped assets the first time
// it is asked for; from then on only the downloads change its state, and every change is
// told to the watchers: the screens draw a song from here and redraw it when told.
class SongCatalogue {
public:
    // Told of every change of a song's state.
    class Watcher {
    public:
        virtual void OnSongChanged(std::string_view fileName, SongState state) = 0;

    protected:
        ~Watcher() = default;
    };

    SongState State(std::string_view fileName);
    // Built in or on the device: the song can be played.
    bool HasAudio(std::string_view fileName);
    bool IsDownloading(std::string_view fileName) { return State(fileName) == SongState::Downloading; }
    // Some song is being downloaded.
    bool AnyDownloading() const;
    // The downloads' word: `fileName` is now in `state`; the watchers are told when it changed.
    void Set(std::string_view fileName, SongState state);
    // The files are looked up again at the next question (a song under way keeps its state).
    void Recheck();

    // `watcher` is told of changes for as long as `owner` exists (or until Unwatch).
    void Watch(const tw::Object& owner, Watcher& watcher);
    void Unwatch(const Watcher& watcher);

private:
    struct Entry {
        tw::Ref<tw::Object> owner;
        Watcher* watcher = nullptr;
    };
    static SongState LookUp(std::string_view fileName);

    std::map<std::string, SongState, std::less<>> _states;
    std::vector<Entry> _watchers;
    bool _announcing = false;
};
