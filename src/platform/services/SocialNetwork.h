#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw {

class Texture;

// The social network's SDK: start-up, app activation, a login with read
// permissions, requests for the player's data, invitations and link sharing.
// Results arrive on the main thread.
class SocialNetwork {
public:
    struct Result {
        std::string error;  // empty when it worked
        bool cancelled = false;
        std::string rawResult;
        nlohmann::json data = nlohmann::json::object();
        std::shared_ptr<Texture> texture;  // pictures
        bool Valid() const { return error.empty() && !cancelled; }
    };
    using Done = std::function<void(const Result&)>;

    virtual ~SocialNetwork() = default;

    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, Done done) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogOut() = 0;
    virtual std::string AccessToken() const = 0;
    // A request for data of the network's users by path ("/me?fields=email").
    virtual void Request(const std::string& path, Done done) = 0;
    // Invites friends; the result's "to" lists who got the invitation.
    virtual void AppRequest(const std::string& message, const std::string& filter, Done done) = 0;
    virtual void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                           Done done) = 0;
    // The public address of a user's picture, or "" when the network has none.
    virtual std::string PictureAddress(const std::string& userId, int width, int height) const = 0;
    // The network's messenger address, or "" when it has none.
    virtual std::string MessengerAddress() const = 0;
};

}  // namespace tw
