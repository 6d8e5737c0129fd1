#pragma once

// The scene shown while the song of a straight start into Music play is fetched: the
// sky, the download dialog's canvas and the SongFetch that runs it.
namespace SongFetchScene {
inline constexpr char kName[] = "SongFetch";
void Register();
// The level Build gives its SongFetch, in the game session.
int& Level();
}  // namespace SongFetchScene
