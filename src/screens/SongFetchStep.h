#pragma once
#include <functional>

#include "foundation/GameSession.h"
#include "platform/Component.h"

// Fetches the song of a straight start into Music play when it is not on the device yet:
// the download dialog shows while it runs, then the play scene opens. A failure closes
// the dialog and calls `onFailed`.
class SongFetchStep : public tw::Component {
public:
    // The song's level (1 = first).
    int level = 1;
    // What a failed fetch calls, in the game session.
    static std::function<void()>& OnFailed() { return GameSession::Current().Part<FailureCall>().onFailed; }

protected:
    void Start() override;

private:
    struct FailureCall {
        std::function<void()> onFailed;
    };
};
