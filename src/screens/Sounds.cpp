/*
 * Takes a member pointer, so callers name a clip without holding the instance.
 */
#include "screens/Sounds.h"

#include "platform/audio/SoundManager.h"

void Sounds::Play(const tw::AudioClip* Sounds::*clip) {
    const Sounds* sounds = Instance();
    if (sounds && sounds->*clip) tw::SoundManager::PlaySound(sounds->*clip);
}
