#include "fuzz/FuzzTarget.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

// A sound or song file as the clip loader opens it (the length and format read from
// the Ogg pages and the Vorbis headers).
TW_FUZZ_TARGET(ogg) {
    tw::Log::SetLevel(tw::LogLevel::Error);
    tw::Log::SetSink([](tw::LogLevel, std::string_view) {});
    tw::AudioClip::FromFile(WriteFuzzFile("clip.ogg", AsText(data, size)));
}
