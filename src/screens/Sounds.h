#pragma once
#include <vector>

#include "foundation/Singleton.h"

namespace tw {
class AudioClip;
}

// The game's short sound clips, set on the scene object; each is played as a
// one-shot sound at the sound-effect volume.
class Sounds : public Singleton<Sounds> {
public:
    const tw::AudioClip* BtnClicked = nullptr;
    const tw::AudioClip* cooldown = nullptr;
    const tw::AudioClip* _Hit_and_die = nullptr;
    const tw::AudioClip* _Break = nullptr;
    const tw::AudioClip* Sfx_Show_Popup = nullptr;
    const tw::AudioClip* Sfx_Hide_Popup = nullptr;
    const tw::AudioClip* Music_Main = nullptr;
    const tw::AudioClip* Music_Fast = nullptr;
    const tw::AudioClip* BtnLocked = nullptr;
    std::vector<const tw::AudioClip*> _ListBGM;
    const tw::AudioClip* _Collect = nullptr;
    int _currentMusicID = -1;

    // Plays one of the clips above through the registered instance (nothing when
    // there is none or the clip is not set).
    static void Play(const tw::AudioClip* Sounds::*clip);
};
