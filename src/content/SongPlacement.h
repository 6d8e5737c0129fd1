#pragma once
#include <filesystem>
#include <functional>
#include <future>
#include <string>

// Puts a downloaded song in place: written beside its place as ".part" (flushed to the
// disk), checked to be a whole Ogg Vorbis stream, then renamed; a song that fails is
// deleted. That is many milliseconds of disk and checksum work for a 3 MiB song, so it
// runs on a thread of its own while the frames go on; it touches only its own files and
// logs nothing, and the main thread reads what it found.
class SongPlacement {
public:
    struct Result {
        bool ok = false;
        std::string problem;  // why the song was not put in place
    };

    SongPlacement(std::filesystem::path target, std::string bytes);
    bool Done() const;
    // The result; waits for the work when it has not finished.
    Result Take();

    // The work itself, on the calling thread.
    static Result Place(const std::filesystem::path& target, const std::string& bytes);
    // The same steps for any downloaded file: `check` is given the written ".part" file and
    // its bytes, and says what is wrong with them (false with `problem`).
    using Check =
        std::function<bool(const std::filesystem::path& part, const std::string& bytes, std::string& problem)>;
    static Result PlaceChecked(const std::filesystem::path& target, const std::string& bytes, const Check& check);

private:
    std::future<Result> _work;
};
