/*
 * Lists the starting values of the shared play flags, the same ones that GameStatics::Reset puts
 * back.
 */
#include "play/GameStatics.h"

bool GameStatics::IsAnimating = false;
int GameStatics::CURRENT_TAB = 0;
bool GameStatics::IsPlaySong = true;
bool GameStatics::PlayFirst = true;
bool GameStatics::IsPause = false;
tw::AudioClip* GameStatics::MusicSelect = nullptr;
std::vector<int> GameStatics::ListDownloading;
EPlayStatus GameStatics::playStatus = EPlayStatus::Playing;
