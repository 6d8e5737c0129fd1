#pragma once
#include <string>

namespace tw {

// What one HTTP request came back with.
struct HttpResponse {
    bool ok = false;  // transfer done with a complete 2xx answer
    long status = 0;  // HTTP status, 0 when none came
    std::string error;
    std::string body;  // only when ok
    std::string date;  // the answer's Date header as written (trimmed), empty when it had none
};

}  // namespace tw
