#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace tw {

// A list of handlers called in the order they were added. Handlers added or
// removed while it runs take effect from the next call.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        mListeners.emplace_back(++mLastId, std::move(listener));
        return mLastId;
    }
    void RemoveListener(int id) {
        std::erase_if(mListeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { mListeners.clear(); }
    std::size_t listenerCount() const { return mListeners.size(); }

    void Invoke(Args... args) const {
        const auto listeners = mListeners;
        for (const auto& entry : listeners) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> mListeners;
    int mLastId = 0;
};

}  // namespace tw
