// The three radio tracks (little songs that end) and the background music loops of the menus, the city and the
// desert. Each is a score of chords, bass, melody and drums; the loops wrap so they repeat without a seam.
#include "tools/synth/clips.h"
#include "tools/synth/music.h"

namespace synth {

namespace {
using namespace instruments;

/// A radio sounds like a small speaker: no deep bass, no sparkle, a little drive.
Buffer onTheRadio(Score& s) {
    Buffer& b = s.samples();
    filter(b, Biquad(Biquad::Kind::Highpass, 180));
    filter(b, Biquad(Biquad::Kind::Lowpass, 4200));
    normalise(b, 1.0f);
    saturate(b, 1.3f);
    fadeOut(b, 0.6);
    return b;
}

/// Loops are filtered circularly so the filter does not click at the join.
Buffer asLoop(Score& s) {
    Buffer& b = s.samples();
    filter(b, Biquad(Biquad::Kind::Lowpass, 6500), true);
    return b;
}
}  // namespace

Buffer radioSunnyDrive() {        // C major pop, 120 bpm: C G Am F
    Score s(120, 17, false, 11);  // one beat more for the last chord to ring
    const std::vector<std::string_view> chords[4] = {
        {"C4", "E4", "G4"}, {"B3", "D4", "G4"}, {"C4", "E4", "A4"}, {"C4", "F4", "A4"}};
    const char* roots[4] = {"C3", "G2", "A2", "F2"};
    for (int bar = 0; bar < 4; ++bar) {
        for (double off : {0.0, 1.5, 2.0, 3.5}) s.chord(pluck(), bar * 4 + off, 0.45, chords[bar], 0.22f);
        s.note(bass(), bar * 4, 1.8, roots[bar], 0.55f);
        s.note(bass(), bar * 4 + 2, 1.8, roots[bar], 0.45f);
        for (int e = 0; e < 8; ++e) s.hat(bar * 4 + e * 0.5, e % 2 ? 0.12f : 0.2f);
        s.kick(bar * 4, 0.7f);
        s.kick(bar * 4 + 2, 0.6f);
        s.snare(bar * 4 + 1, 0.3f);
        s.snare(bar * 4 + 3, 0.3f);
    }
    s.line(lead(), 0,
           "E5:1 G5:0.5 E5:0.5 D5:1 C5:1 "
           "D5:1 B4:0.5 D5:0.5 G5:2 "
           "A5:1 G5:0.5 E5:0.5 C5:1 E5:1 "
           "F5:1 E5:0.5 D5:0.5 C5:2",
           0.35f);
    s.chord(pluck(), 16, 0.8, {"C4", "E4", "G4", "C5"}, 0.2f);
    s.note(bass(), 16, 0.8, "C2", 0.5f);
    return onTheRadio(s);
}

Buffer radioEveningWaltz() {      // F major waltz, 3/4 at 132 bpm: F Dm Bb C Gm F
    Score s(132, 19, false, 12);  // one beat more for the last bell to ring
    const std::vector<std::string_view> chords[6] = {{"A3", "C4", "F4"}, {"A3", "D4", "F4"},  {"Bb3", "D4", "F4"},
                                                     {"G3", "C4", "E4"}, {"G3", "Bb3", "D4"}, {"A3", "C4", "F4"}};
    const char* roots[6] = {"F2", "D2", "Bb1", "C2", "G2", "F2"};
    for (int bar = 0; bar < 6; ++bar) {
        s.note(bass(), bar * 3, 0.9, roots[bar], 0.6f);
        s.chord(pluck(), bar * 3 + 1, 0.6, chords[bar], 0.18f);
        s.chord(pluck(), bar * 3 + 2, 0.6, chords[bar], 0.15f);
    }
    s.line(bell(), 0, "A5:2 C6:1 D6:2 A5:1 Bb5:1 A5:1 G5:1 E5:2 G5:1 Bb5:1 A5:1 G5:1 F5:3", 0.4f);
    s.line(lead(), 0, "F4:3 F4:3 D4:3 E4:3 D4:3 C4:3", 0.12f);  // a quiet second voice under the bells
    return onTheRadio(s);
}

Buffer radioNightBossa() {  // A minor bossa, 100 bpm: Am7 Dm7 G7 Cmaj7
    Score s(100, 16, false, 13);
    const std::vector<std::string_view> chords[4] = {
        {"G3", "C4", "E4", "A4"}, {"F3", "A3", "C4", "D4"}, {"F3", "B3", "D4", "G4"}, {"E3", "G3", "B3", "C4"}};
    const char* roots[4] = {"A2", "D2", "G2", "C2"};
    const char* fifths[4] = {"E2", "A2", "D2", "G2"};
    for (int bar = 0; bar < 4; ++bar) {
        for (double off : {0.0, 1.5, 2.5}) s.chord(pad(), bar * 4 + off, 0.7, chords[bar], 0.1f);
        s.note(bass(), bar * 4, 1.4, roots[bar], 0.5f);
        s.note(bass(), bar * 4 + 1.5, 0.4, fifths[bar], 0.35f);
        s.note(bass(), bar * 4 + 2, 1.8, fifths[bar], 0.45f);
        for (double off : {0.0, 0.75, 1.5, 2.5, 3.25}) s.hat(bar * 4 + off, 0.15f);
        s.kick(bar * 4, 0.45f);
        s.kick(bar * 4 + 2.5, 0.35f);
    }
    s.line(lead(), 0,
           "E5:1.5 D5:0.5 C5:1 A4:1 "
           "F5:1.5 E5:0.5 D5:1 A4:1 "
           "D5:1 F5:1 B4:1 D5:1 "
           "E5:3 -:1",
           0.3f);
    return onTheRadio(s);
}

Buffer musicMenu() {  // calm G major, 96 bpm: G Em C D, pads and an arpeggio
    Score s(96, 16, true, 21);
    const std::vector<std::string_view> chords[4] = {
        {"G3", "B3", "D4"}, {"G3", "B3", "E4"}, {"G3", "C4", "E4"}, {"F#3", "A3", "D4"}};
    const char* arps[4][4] = {
        {"G4", "B4", "D5", "G5"}, {"E4", "G4", "B4", "E5"}, {"C4", "E4", "G4", "C5"}, {"D4", "F#4", "A4", "D5"}};
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    const char* roots[4] = {"G2", "E2", "C2", "D2"};
    for (int bar = 0; bar < 4; ++bar) {
        s.chord(pad(), bar * 4, 3.7, chords[bar], 0.16f);
        s.note(bass(), bar * 4, 3.5, roots[bar], 0.4f);
        for (int e = 0; e < 8; ++e) s.note(pluck(), bar * 4 + e * 0.5, 0.45, arps[bar][pattern[e]], 0.16f);
    }
    s.line(bell(), 0, "D6:3 -:1 B5:3 -:1 C6:2 E6:2 D6:3 -:1", 0.16f);
    return asLoop(s);
}

Buffer musicCity() {  // upbeat F major, 120 bpm: F Am Bb C, offbeat chords and a drum kit
    Score s(120, 16, true, 22);
    const std::vector<std::string_view> chords[4] = {
        {"A3", "C4", "F4"}, {"A3", "C4", "E4"}, {"Bb3", "D4", "F4"}, {"G3", "C4", "E4"}};
    const char* roots[4] = {"F2", "A2", "Bb2", "C3"};
    for (int bar = 0; bar < 4; ++bar) {
        for (int e = 0; e < 8; ++e) {
            s.note(bass(), bar * 4 + e * 0.5, 0.4, roots[bar], e % 2 ? 0.32f : 0.45f);
            s.hat(bar * 4 + e * 0.5, e % 2 ? 0.18f : 0.1f);
        }
        for (double off : {0.5, 1.5, 2.5, 3.5}) s.chord(pluck(), bar * 4 + off, 0.3, chords[bar], 0.16f);
        s.kick(bar * 4, 0.75f);
        s.kick(bar * 4 + 2, 0.75f);
        s.kick(bar * 4 + 2.5, 0.4f);
        s.snare(bar * 4 + 1, 0.4f);
        s.snare(bar * 4 + 3, 0.4f);
    }
    s.line(lead(), 0,
           "C5:0.5 F5:0.5 A5:1 G5:0.5 F5:0.5 -:1 "
           "E5:0.5 A5:0.5 C6:1 A5:1 -:1 "
           "D5:0.5 F5:0.5 Bb5:1 A5:0.5 F5:0.5 -:1 "
           "G5:1 E5:1 C5:1 -:1",
           0.24f);
    return asLoop(s);
}

Buffer musicDesert() {  // D with a raised third and flat second (the desert scale), 100 bpm, drone and oud
    Score s(100, 16, true, 23);
    s.drone(pad(), "D3", 0.12f);
    s.drone(pad(), "A3", 0.1f);
    for (int bar = 0; bar < 4; ++bar) {
        s.note(bass(), bar * 4, 1.2, "D2", 0.5f);
        s.note(bass(), bar * 4 + 2.5, 0.6, "A1", 0.35f);
        s.kick(bar * 4, 0.5f);
        s.kick(bar * 4 + 1.5, 0.35f);
        s.kick(bar * 4 + 2.5, 0.45f);
        for (double off : {1.0, 2.0, 3.0, 3.5}) s.hat(bar * 4 + off, 0.14f);
    }
    s.line(oud(), 0,
           "D5:0.5 Eb5:0.5 F#5:1 G5:0.5 F#5:0.5 Eb5:1 "
           "D5:0.5 Eb5:0.5 F#5:0.5 A5:0.5 G5:1 F#5:1 "
           "A5:0.5 Bb5:0.5 A5:0.5 G5:0.5 F#5:1 Eb5:1 "
           "F#5:0.5 Eb5:0.5 D5:2 -:1",
           0.3f);
    return asLoop(s);
}

}  // namespace synth
