#pragma once
#include <optional>
#include <string>

#include "config/LevelModels.h"
#include "platform/ui/Sprite.h"

enum class TypeGift { Coin = 0, Ball = 1, Song = 2 };

// One entry of the free-gift list: a ball to own (its 0-based index, name and
// picture) or a song to unlock (its record), each for one rewarded video.
struct GiftInfo {
    const tw::Sprite* sprIcon = nullptr;
    TypeGift type = TypeGift::Ball;
    std::string name;
    int id = 0;
    std::optional<MusicModel> song;  // the song of a song gift
};
