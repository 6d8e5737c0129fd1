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
    tw::AudioClip* Music_Main = nullptr;
    tw::AudioClip* Music_Fast = nullptr;
    tw::AudioClip* BtnClicked = nullptr;
    tw::AudioClip* BtnLocked = nullptr;
    tw::AudioClip* cooldown = nullptr;
    tw::AudioClip* _hitAndDie = nullptr;
    tw::AudioClip* _break = nullptr;
    tw::AudioClip* Sfx_Show_Popup = nullptr;
    tw::AudioClip* Sfx_Hide_Popup = nullptr;
    tw::AudioClip* _collect = nullptr;
    std::vector<tw::AudioClip*> _listBGM;

    // The click of every button, at the interface-sound volume.
    static void PlayButtonClick();
    // One of the clips above at the sound-effect volume; nothing when there is no Sounds.
    static void Play(tw::AudioClip* Sounds::*clip);
};
