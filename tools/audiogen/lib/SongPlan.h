#pragma once

#include "BassSynth.h"
#include "DrumPattern.h"
#include "HiHat.h"
#include "KickDrum.h"
#include "LeadSynth.h"
#include "MusicalKey.h"
#include "PadSynth.h"
#include "SnareDrum.h"

#include <cstdint>
#include <string>
#include <vector>

namespace audiogen {

enum class SectionKind { Intro, Verse, Chorus, Break, Outro };

struct SectionPlan {
    SectionKind kind;
    int bars;
};

enum class BassStyle {
    Pulse,
    Offbeat,
    Octave,
    Funk,
    Sustain,
    Rolling,
    RootFifth,   // root and fifth in turn on the beats
    Dub,         // a held root, a gap on the third beat, a fifth and octave pickup
    FollowKick,  // one long note on every kick of the groove, held until the next
    Gallop,      // an eighth and two sixteenths on every beat
};
enum class PadStyle {
    Sustain,
    Stabs,
    Offbeat,  // short chords on every offbeat eighth
    Gate,     // the chord chopped into eighths
};
enum class ArpPattern { Up, Down, UpDown, Broken };

// Where the finished file goes: shipped with the game, or served for download.
enum class Distribution { BuiltIn, Download };

struct GroovePlan {
    DrumStyle drums;
    BassStyle bass;
    PadStyle pad;
    ArpPattern arp;
    int arpStep;   // sixteenths per arpeggio note
    double swing;  // see Tempo
};

struct MelodyPlan {
    double verseDensity;
    int verseCentre;  // scale index
    double chorusDensity;
    int chorusCentre;
    double legato;  // share of each note's length that is held
};

struct SoundSet {
    KickPatch kick;
    SnarePatch snare;
    HiHatPatch closedHat;
    HiHatPatch openHat;
    BassPatch bass;
    PadPatch pad;
    LeadPatch lead;
    LeadPatch arp;
};

struct MixPlan {
    float reverb;  // scales every reverb send
    float duck;    // depth of the pumping under the kick, 0 = none
};

// Everything that makes one song: its identity, harmony, form, groove, melody style and sounds.
struct SongPlan {
    std::string file;
    std::string title;
    Distribution distribution;
    double bpm;
    MusicalKey key;
    std::string verseChords;  // Roman numerals, one chord per bar, repeated through the section
    std::string chorusChords;
    std::vector<SectionPlan> sections;
    GroovePlan groove;
    MelodyPlan melody;
    SoundSet sounds;
    MixPlan mix;
    std::uint64_t seed;
    float quality = 0.3f;  // Ogg Vorbis quality the file is written at
};

}  // namespace audiogen
