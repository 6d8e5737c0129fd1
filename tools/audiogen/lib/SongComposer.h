#pragma once

#include "Arrangement.h"
#include "Chord.h"
#include "ChordVoicer.h"
#include "DeterministicRandom.h"
#include "MelodyWriter.h"
#include "SongPlan.h"
#include "Tempo.h"

#include <span>
#include <vector>

namespace audiogen {

// One note of a bar-long bass figure: where it starts in the bar, how long it lasts, how far above the root.
struct BassNote {
    int step;
    double length;
    int interval;
    float velocity;
};

// Turns a song plan into notes: walks the sections bar by bar, lays down the groove, voices the chords,
// arpeggiates them, fits the verse and chorus melodies onto the harmony, and closes on the tonic.
class SongComposer {
public:
    explicit SongComposer(const SongPlan& plan);

    Arrangement Compose();

private:
    enum class Melody { None, Verse, Chorus };

    // What plays in a kind of section, and how strongly.
    struct Texture {
        bool kick;
        bool snare;
        bool hats;
        bool hatsFromMiddle;
        bool openHat;
        bool crash;
        bool bass;
        bool arp;
        bool build;
        Melody melody;
        float level;
    };

    struct Bar {
        int index;  // from the start of the song
        int local;  // inside its section
        int sectionBars;
        bool beforeChorus;
        const Chord& chord;
        const Texture& texture;

        double Step() const { return static_cast<double>(index) * Tempo::kStepsPerBar; }
        bool Last() const { return local == sectionBars - 1; }
    };

    static const Texture& TextureOf(SectionKind kind);

    void AddDrums(const Bar& bar);
    void AddBuild(const Bar& bar);
    void AddBass(const Bar& bar);
    void AddBassFigure(const Bar& bar, int root, std::span<const BassNote> figure);
    void AddBassOnKicks(const Bar& bar, int root);
    void AddChords(const Bar& bar, const std::vector<int>& voicing);
    void AddChordHits(const Bar& bar, const std::vector<int>& voicing, std::span<const int> steps, double length,
                      float velocity);
    void AddArpeggio(const Bar& bar, const std::vector<int>& voicing);
    void AddMelody(const Bar& bar, const std::vector<MelodyNote>& phrase);
    // Strong notes (on the half bar or held) become chord tones; others only leave a semitone rub.
    int FitToChord(int midi, const Chord& chord, bool strong) const;
    void AddEnding(double step);
    void Add(Part part, double step, double length, int midi, float velocity, float pan);
    int ArpeggioIndex(int position, int toneCount) const;

    const SongPlan& _plan;
    Tempo _tempo;
    DeterministicRandom _random;
    ChordVoicer _voicer;
    std::vector<MelodyNote> _versePhrase;
    std::vector<MelodyNote> _chorusPhrase;
    int _lastLeadMidi = 0;
    Arrangement _arrangement;
};

}  // namespace audiogen
