#pragma once
#include <cstddef>
#include <memory>
#include <vector>

// One run of the game: everything the game keeps between frames that is not an object
// of the world (the tables, the player's record, the play flags, the dialog stack,
// the screens' shared state). Each kind of state is a part, made on first use and
// owned by the session; the `Instance()` accessors and the game's shared flags read
// the current session's part. Ending the session (its destructor) is the end of the
// run: the engine is shut down first, while the parts its objects' last hooks read
// still exist, then the parts go, newest first. A new session starts from nothing, as
// a fresh process would.
//
// The game makes one (`GameApp`); so do the test main around every test, the
// benchmarks' simulated game and the publishing check's level trials. Sessions nest:
// a session made while another is current takes over until it ends. Parts are reached
// from the main thread only; a worker thread reads only what it was handed.
class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The session in force. There is always one while game code runs; a call without
    // one stops the process with a line saying so.
    static GameSession& Current();

    // The part of kind T, made on first use.
    template <class T>
    T& Part() {
        const std::size_t id = PartId<T>();
        if (id < _parts.size() && _parts[id]) return *static_cast<T*>(_parts[id].get());
        return Keep<T>(std::make_shared<T>());
    }
    // The part of kind T, or null when it was not made yet.
    template <class T>
    T* Find() const {
        const std::size_t id = PartId<T>();
        return id < _parts.size() ? static_cast<T*>(_parts[id].get()) : nullptr;
    }
    // Puts `part` in place of the part of kind T. A replaced part lives on until the
    // session ends, so a caller still holding it never reads freed memory.
    template <class T>
    void Replace(std::shared_ptr<T> part) {
        Keep<T>(std::move(part));
    }

private:
    template <class T>
    static std::size_t PartId() {
        static const std::size_t id = NextPartId();
        return id;
    }
    template <class T>
    T& Keep(std::shared_ptr<T> part) {
        T& kept = *part;
        Store(PartId<T>(), std::shared_ptr<void>(std::move(part)));
        return kept;
    }
    static std::size_t NextPartId();
    void Store(std::size_t id, std::shared_ptr<void> part);

    std::vector<std::shared_ptr<void>> _parts;  // by kind
    std::vector<std::shared_ptr<void>> _byAge;  // every part ever made, oldest first
    GameSession* _previous = nullptr;
    static inline GameSession* sCurrent = nullptr;
};
