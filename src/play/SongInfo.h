#pragma once
#include <functional>
#include <optional>

#include "config/LevelModels.h"

// One entry of the song list: the song's record and whether its row is selected.
class SongInfo {
public:
    SongInfo() = default;
    explicit SongInfo(MusicModel data) : _data(std::move(data)) {}

    // The song's record; empty for the "no song" entry.
    const std::optional<MusicModel>& data() const { return _data; }

    // Called with the new value whenever Selected changes.
    std::function<void(bool)> selectedChanged;

    bool Selected() const { return _selected; }
    void SetSelected(bool value);

private:
    std::optional<MusicModel> _data;
    bool _selected = false;
};
