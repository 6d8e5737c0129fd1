#pragma once
#include "platform/MathTypes.h"

namespace tw {
class GameObject;
class Transform;
}  // namespace tw
class SelectMusicManager;

// The look of the player's own songs: the song picker and its rows, the import dialog
// with its progress bar, the question before a song is deleted, and the hint "My songs"
// shows while it has no song.
namespace PlayerSongTemplates {
void Register();
// The hint over the list's place (`centre`, `size`): how to add a song, and a button that
// opens the picker. Hidden until the list shows it.
tw::GameObject* EmptyHint(tw::Transform* page, tw::Vector2 centre, tw::Vector2 size, SelectMusicManager& tabs);
}  // namespace PlayerSongTemplates
