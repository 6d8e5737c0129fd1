#pragma once
#include <vector>

#include "foundation/Singleton.h"

namespace tw {
class AudioClip;
}

// The game's short sound clips, set where the scene is authored. Each is played as a
// one-shot sound through the sound manager; the button click as an interface sound.
class Sounds : public Singleton<Sounds> {
public:
    tw::AudioClip* musicMain = nullptr;
    tw::AudioClip* musicFast = nullptr;
    tw::AudioClip* btnClicked = nullptr;
    tw::AudioClip* btnLocked = nullptr;
    tw::AudioClip* cooldown = nullptr;
    tw::AudioClip* hitAndDie = nullptr;
    tw::AudioClip* floorBreak = nullptr;
    tw::AudioClip* sfxShowPopup = nullptr;
    tw::AudioClip* sfxHidePopup = nullptr;
    tw::AudioClip* collect = nullptr;
    std::vector<tw::AudioClip*> listBgm;

    // The click of every button, at the interface-sound volume.
    static void PlayButtonClick();
    // One of the clips above at the sound-effect volume; nothing when there is no Sounds.
    static void Play(tw::AudioClip* Sounds::*clip);
};
