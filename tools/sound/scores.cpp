// The scores of the game's music: one loop for the menus and one for each of the first four
// worlds. The notation is described in synth.hpp; a step is a sixteenth note. Each score has the
// lines lead, chords, bass and drums, in this order.
#include <string>

#include "tools/sound/synth.hpp"

namespace sound {

namespace {

// Bars are glued with a spaced bar line, so join({"c5:4", "g5:4"}) gives "c5:4 | g5:4". The spaces
// matter: parse_line splits on them and skips a token that is exactly "|", so "c5:4|g5:4" would be
// refused as a bad length.
std::string join(std::initializer_list<std::string> bars) {
  std::string out;
  // The separator depends on whether anything has been written yet, so the first bar gets none and
  // the line never starts with a bar line.
  for (const std::string& b : bars) out += (out.empty() ? "" : " | ") + b;
  return out;
}

// Repeats a bar with the same spaced separator as join, so the result can be extended with " | "
// and one more bar. A count of zero or less gives an empty string.
std::string times(const std::string& bar, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (out.empty() ? "" : " | ") + bar;
  return out;
}

// --- Bass figures, one bar each (r the root, f the fifth, o the root an octave up) ---------------

// Root, a bounce on it, the fifth: a skipping eighth-note figure.
std::string bounce(const std::string& r, const std::string& f) {
  // Eight tokens of two steps fill a 16-step bar. With c3 and g2 the root sounds on steps 0, 4, 8
  // and 14 and the fifth on 6 and 12. A figure of another length would make the bass line disagree
  // with its pattern's other lines.
  return r + ":2 .:2 " + r + ":2 " + f + ":2 " + r + ":2 .:2 " + f + ":2 " + r + ":2";
}
// Short quarter-note hops between root and fifth; two chords share the bar when `r2` is given.
std::string hop(const std::string& r, const std::string& f, const std::string& r2 = "", const std::string& f2 = "") {
  // The second chord's root and fifth must be given together. With `r2` alone, `g` would be an
  // empty string and the last note would become ":2", which parse_line rejects.
  const std::string& b = r2.empty() ? r : r2;
  const std::string& g = r2.empty() ? f : f2;
  // Each note takes two steps and is followed by a two-step rest. hop("c3", "g2", "d3", "a2") puts
  // c3 on step 0, g2 on 4, d3 on 8 and a2 on 12, so the chord changes exactly at mid-bar, as in a
  // chord line "C:8 D:8".
  return r + ":2 .:2 " + f + ":2 .:2 " + b + ":2 .:2 " + g + ":2 .:2";
}
// Waltz: the root on the first beat, the fifth on the other two.
std::string waltz(const std::string& r, const std::string& f) { return r + ":4 " + f + ":4 " + f + ":4"; }
// City pump: root and its octave in alternating sixteenths.
std::string pump(const std::string& r, const std::string& o) {
  // Four steps, a quarter of the 16-step bar. The space at the end keeps the last rest apart from
  // whatever is appended next; without it ".:1" and the following note would merge into one bad
  // token.
  const std::string half = r + ":1 .:1 " + o + ":1 .:1 ";
  // Three groups give 12 steps and the closing four swap the final rest for the root, a pick-up
  // into the next bar. With a2 and a3 the low note falls on steps 0, 4, 8, 12 and 15 and the high
  // one on 2, 6, 10 and 14.
  return half + half + half + r + ":1 .:1 " + o + ":1 " + r + ":1";
}

// Chord stabs on the off-beats (the bakery's comping), one or two chords a bar.
std::string comp(const std::string& a, const std::string& b = "") {
  // Without a second chord the first one fills both halves of the bar.
  const std::string& c = b.empty() ? a : b;
  // The leading rest pushes the stabs to steps 2, 6, 10 and 14. comp("Gm", "C") plays Gm on 2 and
  // 6 and C on 10 and 14, so the change agrees with a two-chord hop, which moves to its second
  // root on step 8.
  return ".:2 " + a + ":2 .:2 " + a + ":2 .:2 " + c + ":2 .:2 " + c + ":2";
}

// --- The menus: bright and bouncy, in C major -----------------------------------------------------

Score menu() {
  // A drum token without a length lasts one step, so the 16 tokens make one bar: kicks on steps 0,
  // 8 and 10, snares on 4 and 12. Dropping a dot shifts all later hits and makes the line too
  // short.
  const std::string beat = "k . h . s . h . k . k h s . h .";
  // Same 16 steps as the beat, with the snares crowding in on 10, 12 and 13 and an open hat on 14
  // to announce the next pattern.
  const std::string fill = "k . h . s . h . k h s h s s o .";
  // Three beats and a fill are 64 steps, which must equal the length of the four-bar lead, chord
  // and bass lines; pattern_length throws when they differ.
  const std::string drums = times(beat, 3) + " | " + fill;
  // Lines are matched to instruments by position, so moving an entry in one list means moving it
  // in the other. The four patterns of 64 steps make 256 steps of 0.125 s, a loop of 32 s. The
  // last bar of D has its own bass, walking up g2, a2, b2, d3 towards the c3 that A starts on when
  // the loop comes round.
  return {
      .name = "menu",
      .bpm = 120.0,
      .instruments =
          {
              {.wave = Wave::Square, .duty = 0.25, .attack = 0.005, .decay = 0.2, .sustain = 0.55, .release = 0.08,
               .gate = 0.85, .volume = 0.3, .vibrato = 0.15, .vibrato_rate = 5.5, .vibrato_delay = 0.2, .lowpass = 6000.0,
               .echo = 0.25, .echo_steps = 3.0},
              {.wave = Wave::Square, .duty = 0.5, .attack = 0.002, .decay = 0.09, .sustain = 0.0, .release = 0.05,
               .gate = 0.9, .volume = 0.15, .lowpass = 3500.0, .chords = ChordStyle::Pluck, .chord_octave = 4},
              {.wave = Wave::Triangle, .attack = 0.004, .decay = 0.2, .sustain = 0.7, .release = 0.03, .gate = 0.8,
               .volume = 0.42},
              {.volume = 0.34, .drums = true},
          },
      .patterns =
          {
              {'A',
               {"e5:2 g5:2 c6:3 b5:1 a5:2 g5:2 e5:4 | c6:2 b5:2 a5:2 e5:2 a5:4 .:2 g5:2 | "
                "f5:2 a5:2 c6:3 a5:1 g5:2 f5:2 a5:4 | g5:3 f5:1 e5:2 d5:2 g5:6 .:2",
                "C:16 | Am:16 | F:16 | G:16",
                join({bounce("c3", "g2"), bounce("a2", "e2"), bounce("f2", "c3"), bounce("g2", "d3")}), drums}},
              {'B',
               {"e5:2 g5:2 c6:3 d6:1 e6:2 d6:2 c6:4 | a5:2 c6:2 e6:2 d6:2 c6:2 b5:2 a5:4 | "
                "a5:2 c6:2 f6:3 e6:1 d6:2 c6:2 a5:2 c6:2 | b5:2 c6:2 d6:4 g5:4 .:4",
                "C:16 | Am:16 | F:16 | G:16",
                join({bounce("c3", "g2"), bounce("a2", "e2"), bounce("f2", "c3"), bounce("g2", "d3")}), drums}},
              {'C',
               {"c6:4 a5:2 c6:2 f6:4 e6:2 d6:2 | d6:4 b5:2 d6:2 g6:4 f6:2 e6:2 | "
                "e6:3 d6:1 b5:2 g5:2 e6:3 d6:1 b5:2 g5:2 | c6:2 b5:2 a5:2 b5:2 c6:4 e6:4",
                "F:16 | G:16 | Em:16 | Am:16",
                join({bounce("f2", "c3"), bounce("g2", "d3"), bounce("e2", "b2"), bounce("a2", "e2")}), drums}},
              {'D',
               {"f6:3 e6:1 d6:2 c6:2 a5:2 c6:2 f6:4 | e6:3 d6:1 c6:2 b5:2 g5:2 b5:2 d6:4 | "
                "c6:2 g5:2 e5:2 g5:2 c6:6 .:2 | .:4 g5:2 b5:2 d6:2 b5:2 f5:2 d5:2",
                "F:16 | G:16 | C:16 | G7:16",
                join({bounce("f2", "c3"), bounce("g2", "d3"), bounce("c3", "g2"), "g2:2 .:2 g2:2 d3:2 g2:2 a2:2 b2:2 d3:2"}),
                drums}},
          },
      .order = "ABCD",
  };
}

// --- Candy Forest: skipping along under the trees, in G major -----------------------------------

Score forest() {
  // Kicks on steps 0, 8 and 11 and a hat on the odd steps 7 and 9 give the skip; the snare stays
  // on 4 and 12.
  const std::string beat = "k . h . s . h h k h . k s . h .";
  // Toms on 10, 12 and 13 run into a snare on 14, again within 16 steps so that the line still
  // adds up.
  const std::string fill = "k . h . s . h h k . t . t t s .";
  const std::string drums = times(beat, 3) + " | " + fill;
  // The name becomes part of the output file, here music_0.mp3. The order plays A and B twice
  // before C and D: six patterns of 64 steps, 384 in all, or about 43.6 s at this tempo. With
  // arp_div 2 a chord changes note every half step, so a triad takes one and a half steps to go
  // round and the four notes of D7 take two.
  return {
      .name = "0",
      .bpm = 132.0,
      .instruments =
          {
              {.wave = Wave::Square, .duty = 0.25, .attack = 0.004, .decay = 0.15, .sustain = 0.4, .release = 0.05,
               .gate = 0.75, .volume = 0.3, .vibrato = 0.12, .vibrato_rate = 6.0, .vibrato_delay = 0.15, .lowpass = 6500.0,
               .echo = 0.2, .echo_steps = 3.0},
              {.wave = Wave::Square, .duty = 0.5, .attack = 0.003, .decay = 0.3, .sustain = 0.5, .release = 0.05,
               .gate = 0.95, .volume = 0.12, .lowpass = 4000.0, .chords = ChordStyle::ChipArp, .chord_octave = 4, .arp_div = 2},
              {.wave = Wave::Triangle, .attack = 0.004, .decay = 0.15, .sustain = 0.6, .release = 0.03, .gate = 0.7,
               .volume = 0.45},
              {.volume = 0.3, .drums = true},
          },
      .patterns =
          {
              {'A',
               {"g5:1 .:1 b5:1 .:1 d6:2 b5:2 g5:2 a5:2 b5:4 | e5:1 .:1 g5:1 .:1 b5:2 g5:2 e5:2 f#5:2 g5:4 | "
                "c6:2 b5:2 a5:2 g5:2 e5:2 g5:2 c6:4 | d6:3 c6:1 b5:2 a5:2 f#5:4 d5:4",
                "G:16 | Em:16 | C:16 | D:16", join({hop("g2", "d3"), hop("e2", "b2"), hop("c3", "g2"), hop("d3", "a2")}),
                drums}},
              {'B',
               {"g5:1 .:1 b5:1 .:1 d6:2 g6:2 f#6:2 e6:2 d6:4 | e6:2 d6:2 b5:2 g5:2 e5:2 g5:2 b5:4 | "
                "c6:2 e6:2 c6:2 a5:2 d6:2 f#6:2 a6:2 f#6:2 | g6:6 d6:2 b5:4 .:4",
                "G:16 | Em:16 | C:8 D:8 | G:16",
                join({hop("g2", "d3"), hop("e2", "b2"), hop("c3", "g2", "d3", "a2"), hop("g2", "d3")}), drums}},
              {'C',
               {"e6:4 d6:2 c6:2 g5:4 c6:4 | f#6:4 e6:2 d6:2 a5:4 d6:4 | "
                "d6:3 c#6:1 b5:2 f#5:2 b5:3 c#6:1 d6:2 f#6:2 | e6:6 g6:2 f#6:2 e6:2 b5:4",
                "C:16 | D:16 | Bm:16 | Em:16", join({hop("c3", "g2"), hop("d3", "a2"), hop("b2", "f#2"), hop("e2", "b2")}),
                drums}},
              {'D',
               {"c6:2 a5:2 e5:2 a5:2 c6:2 e6:2 a6:4 | f#6:2 e6:2 d6:2 a5:2 f#5:2 a5:2 d6:4 | "
                "b5:2 d6:2 g6:4 f#6:2 e6:2 d6:4 | c6:2 a5:2 f#5:2 a5:2 d5:2 e5:2 f#5:4",
                "Am:16 | D:16 | G:16 | D7:16",
                join({hop("a2", "e2"), hop("d3", "a2"), hop("g2", "d3"), "d3:2 .:2 a2:2 .:2 d3:2 e3:2 f#3:2 .:2"}), drums}},
          },
      .order = "ABABCD",
  };
}

// --- Dodiz Udurev: a warm, lazy shuffle in the honey bakery, in F major ------------------------

Score bakery() {
  // The hats on the odd steps 3, 9 and 15 are what the swing below delays; kicks and snares sit on
  // even steps and stay on the beat.
  const std::string beat = "k . h h s . h . k h h . s . h h";
  // Of the closing snares on 10, 12 and 13 just the last falls on an odd step, so it alone is
  // played late.
  const std::string fill = "k . h h s . h . k . s . s s c .";
  const std::string drums = times(beat, 3) + " | " + fill;
  // A swing of 0.3 starts odd steps 0.3 of a step late, about 42 ms at 108 beats a minute. The
  // comp and hop figures start on even steps and are not moved, so the shuffle is heard in the
  // hats and in the lead's 3 + 1 pairs: in "a5:3 g5:1" from step 8, g5 falls on step 11 and comes
  // late.
  return {
      .name = "1",
      .bpm = 108.0,
      .swing = 0.3,
      .instruments =
          {
              {.wave = Wave::Square, .duty = 0.5, .attack = 0.01, .decay = 0.3, .sustain = 0.6, .release = 0.1, .gate = 0.85,
               .volume = 0.32, .vibrato = 0.18, .vibrato_rate = 5.0, .vibrato_delay = 0.2, .detune = 6.0, .lowpass = 2800.0,
               .echo = 0.18, .echo_steps = 4.0},
              {.wave = Wave::Square, .duty = 0.25, .attack = 0.003, .decay = 0.12, .sustain = 0.15, .release = 0.05,
               .gate = 0.6, .volume = 0.17, .lowpass = 2200.0, .chords = ChordStyle::Stab, .chord_octave = 4},
              {.wave = Wave::Triangle, .attack = 0.004, .decay = 0.2, .sustain = 0.7, .release = 0.03, .gate = 0.8,
               .volume = 0.45},
              {.volume = 0.28, .drums = true},
          },
      .patterns =
          {
              {'A',
               {"c5:2 f5:2 a5:2 c6:2 a5:3 g5:1 f5:4 | d5:2 f5:2 a5:2 d6:2 c6:3 a5:1 f5:4 | "
                "g5:2 bb5:2 d6:2 bb5:2 c6:2 e5:2 g5:2 bb5:2 | a5:4 g5:2 f5:2 c5:4 .:4",
                join({comp("F"), comp("Dm"), comp("Gm", "C"), comp("F")}),
                join({hop("f2", "c3"), hop("d3", "a2"), hop("g2", "d3", "c3", "g2"), hop("f2", "c3")}), drums}},
              {'B',
               {"d6:3 c6:1 bb5:2 f5:2 d6:3 c6:1 bb5:4 | e6:3 d6:1 c6:2 g5:2 e6:3 d6:1 c6:4 | "
                "c6:2 a5:2 e5:2 a5:2 d6:2 a5:2 f5:2 a5:2 | bb5:2 a5:2 g5:2 f5:2 e5:2 g5:2 bb5:2 c6:2",
                join({comp("Bb"), comp("C"), comp("Am", "Dm"), comp("Gm", "C7")}),
                join({hop("bb2", "f2"), hop("c3", "g2"), hop("a2", "e2", "d3", "a2"), hop("g2", "d3", "c3", "g2")}), drums}},
              {'C',
               {"f6:4 d6:2 bb5:2 f6:4 d6:2 bb5:2 | g6:4 e6:2 c6:2 g6:4 e6:2 c6:2 | "
                "a6:3 g6:1 e6:2 c6:2 f6:3 e6:1 d6:2 a5:2 | g5:2 bb5:2 d6:2 c6:2 bb5:2 g5:2 e5:2 g5:2",
                join({comp("Bb"), comp("C"), comp("Am", "Dm"), comp("Gm", "C7")}),
                join({hop("bb2", "f2"), hop("c3", "g2"), hop("a2", "e2", "d3", "a2"), "g2:2 .:2 d3:2 .:2 c3:2 .:2 e3:2 .:2"}),
                drums}},
          },
      .order = "ABAC",
  };
}

// --- Dazaz Ovoror Ozura: floating between the clouds, a waltz in D major -----------------------

Score clouds() {
  // Twelve steps, three beats of four, to match the waltz bass of three four-step notes. A 16-step
  // bar from the other scores would not fit here.
  const std::string beat = "k . . . h . . . h . . .";
  const std::string lift = "k . . . h . h . o . . .";
  // The bars alternate, so they are listed one by one instead of repeated with `times`. Four bars
  // of 12 make 48 steps, the length the other lines of these patterns must have too.
  const std::string drums = join({beat, lift, beat, "k . . . h . h . t . t ."});
  // Eight entries in the order, with C and D heard twice, give 384 steps and a loop of 40 s. The
  // patterns can be reordered freely without touching the drums, since they all have 48 steps.
  return {
      .name = "2",
      .bpm = 144.0,
      .steps_per_bar = 12,
      .instruments =
          {
              {.wave = Wave::Triangle, .attack = 0.02, .decay = 0.4, .sustain = 0.7, .release = 0.15, .gate = 0.9,
               .volume = 0.42, .vibrato = 0.2, .vibrato_rate = 5.0, .vibrato_delay = 0.15, .echo = 0.35, .echo_steps = 3.0},
              {.wave = Wave::Square, .duty = 0.125, .attack = 0.01, .decay = 0.5, .sustain = 0.45, .release = 0.1,
               .gate = 0.95, .volume = 0.12, .lowpass = 3500.0, .chords = ChordStyle::ChipArp, .chord_octave = 4,
               .arp_div = 2, .echo = 0.3, .echo_steps = 6.0},
              {.wave = Wave::Triangle, .attack = 0.006, .decay = 0.3, .sustain = 0.7, .release = 0.05, .gate = 0.9,
               .volume = 0.4},
              {.volume = 0.26, .drums = true},
          },
      .patterns =
          {
              {'A',
               {"f#5:6 a5:3 d6:3 | d6:4 c#6:2 b5:6 | b5:4 a5:2 g5:3 b5:3 | a5:9 .:3", "D:12 | Bm:12 | G:12 | A:12",
                join({waltz("d3", "a2"), waltz("b2", "f#2"), waltz("g2", "d3"), waltz("a2", "e2")}), drums}},
              {'B',
               {"f#5:4 a5:2 d6:4 e6:2 | f#6:6 e6:3 c#6:3 | d6:4 b5:2 g5:4 b5:2 | a5:6 e5:3 g5:3",
                "D:12 | F#m:12 | G:12 | A:12",
                join({waltz("d3", "a2"), waltz("f#2", "c#3"), waltz("g2", "d3"), waltz("a2", "e2")}), drums}},
              {'C',
               {"b5:6 d6:3 g6:3 | a6:6 g6:3 e6:3 | f#6:6 e6:3 c#6:3 | d6:6 b5:3 f#5:3", "G:12 | A:12 | F#m:12 | Bm:12",
                join({waltz("g2", "d3"), waltz("a2", "e2"), waltz("f#2", "c#3"), waltz("b2", "f#2")}), drums}},
              {'D',
               {"g5:4 b5:2 e6:4 d6:2 | c#6:6 a5:3 e5:3 | d6:4 f#6:2 a6:4 f#6:2 | e6:6 c#6:2 a5:2 g5:2",
                "Em:12 | A:12 | D:12 | A7:12",
                join({waltz("e2", "b2"), waltz("a2", "e2"), waltz("d3", "a2"), "a2:4 e2:4 g2:2 a2:2"}), drums}},
              {'E',
               {"f#5:2 g5:2 a5:2 d6:3 f#6:3 | f#6:4 e6:2 d6:2 c#6:2 b5:2 | b5:2 c#6:2 d6:2 b5:3 g5:3 | a5:6 c#6:3 e6:3",
                "D:12 | Bm:12 | G:12 | A:12",
                join({waltz("d3", "a2"), waltz("b2", "f#2"), waltz("g2", "d3"), waltz("a2", "e2")}), drums}},
              {'F',
               {"f#6:4 e6:2 d6:4 a5:2 | c#6:6 a5:3 f#5:3 | g5:2 b5:2 d6:2 g6:6 | a6:6 g6:3 e6:3",
                "D:12 | F#m:12 | G:12 | A:12",
                join({waltz("d3", "a2"), waltz("f#2", "c#3"), waltz("g2", "d3"), waltz("a2", "e2")}), drums}},
          },
      .order = "ABCDEFCD",
  };
}

// --- Dozodov Ozez: neon streets at night, a driving beat from A minor to C ----------------------

Score city() {
  // "kc" is one token and takes one step: kick and clap sound together on 4 and 12. Writing "k c"
  // instead would take two steps and make the bar 17 steps long.
  const std::string beat = "k . o . kc . h . k . o . kc . h h";
  const std::string fill = "k . o . kc . h . k . t . t t c c";
  const std::string drums = times(beat, 3) + " | " + fill;
  // Shared by the patterns whose chords run Am, F, C, G. Pattern C goes Dm, Em, F, G and therefore
  // builds its own line; changing the chords of A, B or D means giving that pattern its own bass
  // as well.
  const std::string bass = join({pump("a2", "a3"), pump("f2", "f3"), pump("c3", "c4"), pump("g2", "g3")});
  // Six patterns of 64 steps at 140 beats a minute last about 41.1 s.
  return {
      .name = "3",
      .bpm = 140.0,
      .instruments =
          {
              {.wave = Wave::Square, .duty = 0.125, .attack = 0.003, .decay = 0.15, .sustain = 0.5, .release = 0.05,
               .gate = 0.8, .volume = 0.36, .vibrato = 0.2, .vibrato_rate = 6.5, .vibrato_delay = 0.15, .lowpass = 7000.0,
               .echo = 0.3, .echo_steps = 3.0},
              {.wave = Wave::Square, .duty = 0.25, .attack = 0.002, .decay = 0.12, .sustain = 0.35, .release = 0.04,
               .gate = 0.9, .volume = 0.13, .lowpass = 5000.0, .chords = ChordStyle::ChipArp, .chord_octave = 4, .arp_div = 2},
              {.wave = Wave::Square, .duty = 0.5, .attack = 0.002, .decay = 0.1, .sustain = 0.5, .release = 0.03,
               .gate = 0.7, .volume = 0.26, .lowpass = 1200.0},
              {.volume = 0.3, .drums = true},
          },
      .patterns =
          {
              {'A',
               {"a5:2 .:1 a5:1 c6:2 .:1 e6:3 d6:2 c6:2 .:2 | c6:2 .:1 c6:1 a5:2 .:1 f5:3 a5:2 c6:4 | "
                "e6:2 .:1 e6:1 g6:2 .:1 e6:3 d6:2 c6:2 .:2 | d6:3 b5:3 g5:2 b5:2 d6:2 g6:4",
                "Am:16 | F:16 | C:16 | G:16", bass, drums}},
              {'B',
               {"e6:3 d6:3 c6:2 b5:2 a5:2 c6:4 | a5:3 c6:3 f6:2 e6:2 c6:2 a5:4 | "
                "g5:3 c6:3 e6:2 g6:2 e6:2 c6:4 | b5:2 c6:2 d6:2 e6:2 d6:4 b5:4",
                "Am:16 | F:16 | C:16 | G:16", bass, drums}},
              {'C',
               {"d6:2 a5:2 f5:2 a5:2 d6:2 f6:2 a6:4 | e6:2 b5:2 g5:2 b5:2 e6:2 g6:2 b6:4 | "
                "a6:3 g6:3 f6:2 c6:2 a5:2 f6:4 | g6:2 .:2 g6:2 .:2 g6:2 f6:2 e6:2 d6:2",
                "Dm:16 | Em:16 | F:16 | G:16",
                join({pump("d2", "d3"), pump("e2", "e3"), pump("f2", "f3"), pump("g2", "g3")}), drums}},
              {'D',
               {"c6:2 b5:2 a5:2 e5:2 a5:4 c6:4 | c6:2 b5:2 a5:2 f5:2 a5:4 c6:4 | "
                "e6:4 d6:2 c6:2 g6:4 e6:4 | d6:2 .:2 d6:2 e6:2 g6:4 e5:2 g5:2",
                "Am:16 | F:16 | C:16 | G:16", bass, drums}},
          },
      .order = "ABABCD",
  };
}

}  // namespace

// The list is built on the first call and kept, so references to its scores, and the pointers
// find_score hands out, stay good between calls. Building it does not check the notation: a wrong
// token or an uneven line shows up as an exception when the score's length is measured or it is
// rendered.
const std::vector<Score>& scores() {
  static const std::vector<Score> SCORES = {menu(), forest(), bakery(), clouds(), city()};
  return SCORES;
}

}  // namespace sound
