#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundManager.h"

// Counts the starts of the music, sampled once a frame: a track begins to sound, another
// one takes over, or the same one begins again.
class MusicStarts {
public:
    void Sample() {
        const bool playing = tw::SoundManager::IsMusicPlaying();
        const tw::AudioClip* clip = tw::SoundManager::CurrentMusic();
        const double at = tw::SoundManager::MusicTime();
        if (playing && (!mPlaying || clip != mClip || at < mAt)) ++mStarts;
        mPlaying = playing;
        mClip = clip;
        mAt = at;
    }
    int count() const { return mStarts; }

private:
    int mStarts = 0;
    bool mPlaying = false;
    const tw::AudioClip* mClip = nullptr;
    double mAt = 0;
};
