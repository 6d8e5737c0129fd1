#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Checks a content folder before it goes live, with the game's own readers: every
// table in storage/config reads (with the built-in text of the tables it does not
// hold) and keeps the rules play relies on, every level can be won, every song in
// storage/music decodes and fits 3 MiB, and every song the music table names is built
// in or there. Then gives remote-config.json with each table's version set to a hash of
// its content (other members kept).
class ContentPublisher {
public:
    explicit ContentPublisher(std::filesystem::path root) : mRoot(std::move(root)) {}

    // What keeps the folder from going live; empty when it may.
    std::vector<std::string> Check() const;
    // The remote configuration to publish; throws std::runtime_error when the folder's
    // remote-config.json cannot be read.
    std::string RemoteConfig() const;
    // The first 16 hex digits of the content's SHA-256.
    static std::string ContentHash(const std::string& bytes);

private:
    void CheckTables(std::vector<std::string>& problems) const;
    void CheckSongs(std::vector<std::string>& problems) const;
    std::filesystem::path Table(const std::string& name) const;

    std::filesystem::path mRoot;
};
