#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include <httplib.h>

#include "RequestReader.h"

// An HTTP server whose handlers see only requests read whole and within limits (see
// RequestReader): a request past them is answered with its refusal (400, 408, 413 or
// 431) and its connection closed. One address holds at most connectionsPerAddress
// connections at once (more are closed on arrival), and the workers are many more than
// that, so a few slow or idle peers cannot keep the others waiting.
class GuardedServer : public httplib::Server {
public:
    struct Limits {
        RequestReader::Limits request;
        int connectionsPerAddress = 16;
        int workers = 64;
        int backlog = 512;
    };
    // `onRefused` hears of each refusal, with the peer's address and the status.
    GuardedServer(Limits limits, std::function<void(const std::string&, int)> onRefused);
    // Binds `host`:`port` (0: a free port) with room for a burst of connections waiting to
    // be taken; the port, or -1 when it cannot.
    int Bind(const std::string& host, int port);

private:
    bool process_and_close_socket(socket_t sock) override;
    void Serve(socket_t sock);
    // Answers `status` and closes the connection.
    void Refuse(socket_t sock, const std::string& address, int status);
    int WriteTimeoutMs() const;
    bool TakeSlot(const std::string& address);
    void ReleaseSlot(const std::string& address);

    Limits mLimits;
    std::function<void(const std::string&, int)> mOnRefused;
    std::mutex mSlotsMutex;
    std::map<std::string, int> mConnections;  // open connections by address
};
