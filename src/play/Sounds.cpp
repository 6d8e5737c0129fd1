/*
 * Fetches the Sounds instance on each call and hands the chosen clip to the sound manager.
 */
#include "play/Sounds.h"

#include "platform/audio/SoundManager.h"

void Sounds::PlayButtonClick() {
    if (Sounds* sounds = Instance()) tw::SoundManager::PlayUISound(sounds->btnClicked);
}

void Sounds::Play(tw::AudioClip* Sounds::*clip) {
    if (Sounds* sounds = Instance()) tw::SoundManager::PlaySound(sounds->*clip);
}
