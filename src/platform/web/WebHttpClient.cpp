#include "platform/Log.h"
#include "platform/services/HttpClient.h"

namespace tw {

// The page has no transfer of its own yet: every request is refused at its start, so
// the cloud answers as it does with no network and the game plays from what it ships.
HttpClient::~HttpClient() = default;

bool HttpClient::Start(const HttpRequest& request, Done) {
    Log::Info("[HttpClient] Start(): the browser build makes no requests yet: " + request.url);
    return false;
}

void HttpClient::Poll() {}

}  // namespace tw
