#pragma once
#include <filesystem>
#include <string>

// A tmpfs of a few KiB mounted on a fresh folder, to see what the game does when the
// disk is full. Mounting needs root; `mounted()` is false (with `why`) where it is refused.
class SmallDisk {
public:
    explicit SmallDisk(int kibibytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mMounted; }
    const std::string& why() const { return mWhy; }
    const std::filesystem::path& path() const { return mPath; }
    // Writes a filler file until the disk is full; Free removes it.
    void Fill();
    void Free();

private:
    std::filesystem::path mPath;
    bool mMounted = false;
    std::string mWhy;
};
