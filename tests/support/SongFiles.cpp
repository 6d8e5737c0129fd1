/*
 * Makes test songs as float samples in memory and encodes them to disk. Song's interleaved stereo
 * goes to Write, which picks libsndfile or LAME by kind; WriteLongWav makes its own mono tone, and
 * Damage works on a file that already exists. The random generators have fixed seeds, so a run
 * repeats the one before it.
 */
#include "support/SongFiles.h"

#include <cmath>
#include <fstream>
#include <random>
#include <stdexcept>

#include <lame/lame.h>
#include <sndfile.h>

namespace fs = std::filesystem;

std::vector<float> SongFiles::Song(double seconds, bool silent) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> out(frames * 2, 0.0f);
    if (silent) return out;
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> hiss(-1, 1);
    // 60 / 120 gives 0.5 s a beat, or 22050 frames at 44100 Hz.
    const double beat = 60.0 / kTempo;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A 30 s song turns loud after 10 s: the level rises from 0.3 to 1 and the hats come in.
        const bool loud = t > seconds / 3;
        const double level = loud ? 1.0 : 0.3;
        const double sinceBeat = std::fmod(t, beat);
        // Time restarts at each beat, so the 55 Hz sine begins at zero; by the beat's end the
        // decay is down to exp(-15), so the restart makes no click.
        const double kick = std::sin(2 * M_PI * 55 * sinceBeat) * std::exp(-sinceBeat * 30);
        // The chord runs on the song's time, not the beat's, and so holds without a break.
        const double chord = 0.12 * (std::sin(2 * M_PI * 220 * t) + std::sin(2 * M_PI * 277.2 * t));
        const double sinceHat = std::fmod(t + beat / 2, beat / 2);
        const double hat = loud ? 0.25 * hiss(noise) * std::exp(-sinceHat * 80) : 0.0;
        const auto sample = static_cast<float>(level * (0.7 * kick + chord + hat));
        out[2 * i] = sample;
        out[2 * i + 1] = 0.9f * sample;
    }
    return out;
}

namespace {
void WithSndfile(const fs::path& file, int format, int channels, int rate, const std::vector<float>& frames) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!out) throw std::runtime_error("sndfile cannot write " + file.string() + ": " + sf_strerror(nullptr));
    // The count is in frames, not floats: 88200 stereo floats are 44100 frames.
    sf_writef_float(out, frames.data(), static_cast<sf_count_t>(frames.size() / static_cast<std::size_t>(channels)));
    sf_close(out);
}

void WithLame(const fs::path& file, const std::vector<float>& stereo) {
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, SongFiles::kRate);
    lame_set_num_channels(lame, 2);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 7);
    if (lame_init_params(lame) < 0) throw std::runtime_error("lame refuses its settings");
    const int frames = static_cast<int>(stereo.size() / 2);
    // LAME's worst-case output size: 44100 frames need 55125 + 7200 = 62325 bytes.
    std::vector<unsigned char> mp3(static_cast<std::size_t>(1.25 * frames + 7200));
    const int written = lame_encode_buffer_interleaved_ieee_float(lame, stereo.data(), frames, mp3.data(),
                                                                  static_cast<int>(mp3.size()));
    // LAME holds back the last samples until the flush, whose bytes must follow directly after
    // those already written.
    const int tail = lame_encode_flush(lame, mp3.data() + written, static_cast<int>(mp3.size()) - written);
    lame_close(lame);
    // Checked before the file is opened, so a failed encode leaves no file behind.
    if (written < 0 || tail < 0) throw std::runtime_error("lame failed to encode");
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(mp3.data()), written + tail);
}
}  // namespace

void SongFiles::Write(const fs::path& file, Kind kind, const std::vector<float>& stereo) {
    switch (kind) {
    case Kind::Wav: return WithSndfile(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, kRate, stereo);
    case Kind::Flac: return WithSndfile(file, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, kRate, stereo);
    case Kind::Ogg: return WithSndfile(file, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, kRate, stereo);
    case Kind::Mp3: return WithLame(file, stereo);
    }
}

void SongFiles::WriteLongWav(const fs::path& file, double seconds) {
    // At 8 kHz mono, 600 s take 9.6 MB of 16-bit samples, against about 106 MB as 44.1 kHz stereo.
    std::vector<float> mono(static_cast<std::size_t>(seconds * 8000));
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.3f * static_cast<float>(std::sin(i * 0.3));
    WithSndfile(file, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, mono);
}

void SongFiles::Damage(const fs::path& file) {
    const auto size = static_cast<std::streamoff>(fs::file_size(file));
    // Opening for both reading and writing keeps the contents; writing alone would truncate the
    // file.
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(size / 3);
    std::mt19937 bytes(3);
    // A 3000-byte file has bytes 1000 to 1999 replaced, and its size stays the same.
    for (std::streamoff i = size / 3; i < 2 * size / 3; ++i) io.put(static_cast<char>(bytes()));
}
