#include "foundation/GameSession.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/Engine.h"

GameSession::GameSession() : _previous(sCurrent) { sCurrent = this; }

GameSession::~GameSession() {
    // The objects go first, while what their last hooks may read still exists.
    tw::Engine::Shutdown();
    _parts.clear();
    // Newest first; a part made by another's destructor goes in its turn.
    while (!_byAge.empty()) {
        std::shared_ptr<void> part = std::move(_byAge.back());
        _byAge.pop_back();
        part.reset();
    }
    sCurrent = _previous;
}

GameSession& GameSession::Current() {
    if (!sCurrent) {
        std::fputs("tumblewick: game code ran with no game session\n", stderr);
        std::abort();
    }
    return *sCurrent;
}

std::size_t GameSession::NextPartId() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void GameSession::Store(std::size_t id, std::shared_ptr<void> part) {
    if (id >= _parts.size()) _parts.resize(id + 1);
    _parts[id] = part;
    _byAge.push_back(std::move(part));
}
