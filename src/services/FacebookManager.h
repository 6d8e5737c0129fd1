#pragma once
#include "foundation/Singleton.h"

// The game's connection to the social network. The network's SDK is not connected
// yet, so there is nothing to activate when the app returns from the background.
class FacebookManager : public Singleton<FacebookManager> {
public:
    FacebookManager() { IsPersistence = true; }

    // Called with the pause flag whenever the app is paused or resumed.
    void ResumeFromPause(bool pauseStatus);
};
