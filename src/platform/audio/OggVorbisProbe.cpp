/*
 * Checks that a file is a complete Ogg stream before reading its Vorbis details. Read first walks
 * all pages with libogg, then lets vorbisfile report length, channels and rate. The first step
 * that fails puts a phrase in problem, worded to follow the file name in a log line, and yields no
 * result.
 */
#include "platform/audio/OggVorbisProbe.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <memory>

namespace tw {
namespace {
constexpr long kReadBlock = 64 * 1024;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
}  // namespace

std::optional<OggVorbisInfo> OggVorbisProbe::Read(const std::filesystem::path& file, std::string& problem) {
    if (!CheckPages(file, problem)) return std::nullopt;
    return ReadVorbisHeader(file, problem);
}

bool OggVorbisProbe::CheckPages(const std::filesystem::path& file, std::string& problem) {
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        problem = "cannot be opened";
        return false;
    }
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_page page;
    long pages = 0;
    bool damaged = false;
    bool closed = false;
    for (;;) {
        char* buffer = ogg_sync_buffer(&sync, kReadBlock);
        const std::size_t read = std::fread(buffer, 1, kReadBlock, in.get());
        ogg_sync_wrote(&sync, static_cast<long>(read));
        // Takes out all pages the buffered bytes hold; 0 means more data is needed.
        for (int result; (result = ogg_sync_pageout(&sync, &page)) != 0;) {
            if (result < 0) {  // bytes skipped: not a page, or a page whose checksum fails
                damaged = true;
                continue;
            }
            ++pages;
            // Overwritten by each page, so in the end it tells whether the last page carried the
            // end-of-stream mark.
            closed = ogg_page_eos(&page) != 0;
        }
        if (read == 0) break;
    }
    // Bytes left over at the end of the file are the start of a page that never finished. This
    // must be read before ogg_sync_clear wipes the counters.
    const bool unfinishedPage = sync.fill > sync.returned;
    ogg_sync_clear(&sync);

    // Tested first because a file of another format also sets damaged while its bytes are skipped.
    if (pages == 0)
        problem = "is not an Ogg stream";
    else if (damaged)
        problem = "has damaged pages";
    else if (unfinishedPage || !closed)
        problem = "is cut short";
    else
        return true;
    return false;
}

std::optional<OggVorbisInfo> OggVorbisProbe::ReadVorbisHeader(const std::filesystem::path& file, std::string& problem) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) {
        problem = "does not hold Vorbis audio";
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&vorbis, -1);
    // For ov_time_total, -1 means the whole file. It returns a negative code when the length
    // cannot be told, hence the test below.
    const double length = ov_time_total(&vorbis, -1);
    std::optional<OggVorbisInfo> out;
    if (info && length >= 0)
        out = OggVorbisInfo{length, info->channels, static_cast<int>(info->rate)};
    else
        problem = "has no readable length";
    ov_clear(&vorbis);
    return out;
}

}  // namespace tw
