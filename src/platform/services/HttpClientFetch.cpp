#include <optional>
#include <utility>

#include "platform/services/HttpClient.h"

namespace tw {

// Shared by every build: only Start and Poll differ between the desktop's transfer and the page's.
Routine HttpClient::Fetch(HttpRequest request, Done done) {
    HttpClient client;
    std::optional<HttpResponse> answer;
    if (!client.Start(request, [&answer](HttpResponse response) { answer = std::move(response); })) {
        answer.emplace();
        answer->error = "the request could not be started";
    }
    while (!answer) {
        co_await NextFrame{};
        client.Poll();
    }
    done(std::move(*answer));
}

}  // namespace tw
