/*
 * Binds a socket to a loopback port that the kernel picks, reads the number back, then either
 * keeps the socket listening or closes it.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

// A TCP port on 127.0.0.1: listening while this lives, or closed again at once.
class LoopbackPort {
public:
    explicit LoopbackPort(bool listen) {
        mSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // The bind asked for port 0, so the chosen number has to be read back from the socket.
        socklen_t size = sizeof address;
        ::getsockname(mSocket, reinterpret_cast<sockaddr*>(&address), &size);
        mPort = ntohs(address.sin_port);
        if (listen) {
            ::listen(mSocket, 16);
        } else {
            ::close(mSocket);
            // Keeps the destructor from closing a descriptor number that may belong to something
            // else by then.
            mSocket = -1;
        }
    }
    ~LoopbackPort() {
        if (mSocket >= 0) ::close(mSocket);
    }
    std::string Address() const { return "127.0.0.1:" + std::to_string(mPort); }

private:
    int mSocket = -1;
    int mPort = 0;
};
