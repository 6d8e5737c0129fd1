/*
 * Moves downloaded bytes to their final path on a background thread, so that a file shows up there
 * only after it has passed a check. The constructor hands path and bytes to the worker, Done()
 * polls without blocking, and Take() collects the outcome. Place() supplies the Vorbis check,
 * while PlaceChecked() does the file steps for any kind of file.
 */
#include "content/SongPlacement.h"

#include <chrono>
#include <system_error>

#include "platform/BackgroundWork.h"
#include "platform/DurableFile.h"
#include "platform/audio/OggVorbisProbe.h"

namespace fs = std::filesystem;

SongPlacement::SongPlacement(fs::path target, std::string bytes)
    : _work(tw::RunInBackground(
          [target = std::move(target), bytes = std::move(bytes)] { return Place(target, bytes); })) {}

bool SongPlacement::Done() const { return _work.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

// get() empties the future, so call this once; afterwards neither Done() nor Take() may be called.
SongPlacement::Result SongPlacement::Take() { return _work.get(); }

SongPlacement::Result SongPlacement::Place(const fs::path& target, const std::string& bytes) {
    return PlaceChecked(target, bytes, [](const fs::path& part, const std::string&, std::string& problem) {
        if (tw::OggVorbisProbe::Read(part, problem)) return true;
        problem = "does not decode: " + problem;
        return false;
    });
}

SongPlacement::Result SongPlacement::PlaceChecked(const fs::path& target, const std::string& bytes,
                                                  const Check& check) {
    if (bytes.empty()) return {false, "came empty"};
    fs::path part = target;
    part += ".part";
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (!tw::DurableFile::Replace(part, bytes)) return {false, "cannot write " + part.string()};
    Result result;
    if (check(part, bytes, result.problem)) {
        fs::rename(part, target, ec);
        result.ok = !ec;
        if (ec) result.problem = "cannot move " + part.string() + " into place: " + ec.message();
    }
    // Covers a failed check and a failed rename alike. Reusing ec is harmless, as its message was
    // already copied into the result.
    if (!result.ok) fs::remove(part, ec);
    return result;
}
