#pragma once
#include <future>
#include <type_traits>
#include <utility>

namespace tw {

// Work taken off the frame (placing a downloaded file, checking a table): on a thread of
// its own where the build has threads; inside the call in the browser's page, which has
// none, so there it is one longer frame. Either way the answer is a future that becomes
// ready (an exception thrown by the work comes out of its get()).
template <class Work>
std::future<std::invoke_result_t<Work>> RunInBackground(Work work) {
#ifdef __EMSCRIPTEN__
    std::packaged_task<std::invoke_result_t<Work>()> task(std::move(work));
    std::future<std::invoke_result_t<Work>> answer = task.get_future();
    task();
    return answer;
#else
    return std::async(std::launch::async, std::move(work));
#endif
}

}  // namespace tw
