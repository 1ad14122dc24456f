#pragma once
// The game's sound synthesiser: every effect from a small recipe of layered oscillators, every
// music track from a score of notes written in the source, rendered with plain arithmetic and a
// seeded noise register so that the same source always gives the same samples.
//
// Effects (recipes.cpp): a recipe is a few layers, each one oscillator with a pitch glide, an
// arpeggio, vibrato, a duty sweep and a volume envelope, mixed and scaled to the recipe's peak.
//
// Music (scores.cpp): a score has instruments, patterns of a few bars (one line of notes per
// instrument) and an order of patterns. A line is a list of tokens separated by spaces, each
// taking one step (a sixteenth note) unless it ends in ":N" (N steps); "|" marks bars for the
// reader and is skipped:
//   c5 f#4 bb3   a note: letter, optional sharp (#) or flat (b), octave
//   -            holds the previous note one step longer
//   .            a rest
//   C Am G7 F#m  a chord (root, then "", "m", "7", "m7", "M7", "sus" or "6") for the chord
//                instruments: a fast chip arpeggio, a rising-and-falling pluck or a stab
//   k s h o c t  drum hits for the drum kit (kick, snare, closed hat, open hat, clap, tom);
//                several letters in one token sound together ("kh")
// A track is rendered as one loop: what rings past the loop's end is added back at its start,
// and the echoes and filters run round the loop, so the last sample leads into the first one
// exactly as any sample leads into the next.
#include <cstdint>
#include <string>
#include <vector>

namespace sound {

enum class Wave { Square, Triangle, Saw, Sine, Noise, Bell };

// --- Effects -------------------------------------------------------------------------------------

struct Layer {
  Wave wave = Wave::Square;
  double start = 0.0;      // seconds into the effect
  double length = 0.2;     // seconds, the envelope's whole span
  double attack = 0.004;   // seconds rising to full volume
  double hold = 0.0;       // seconds at full volume after the attack
  double curve = 2.0;      // the fall to silence over the rest: (1 - t) ^ curve
  double freq = 440.0;     // Hz at the start (for noise: the rate the register is clocked at)
  double freq_end = 0.0;   // Hz reached at the end of the glide; 0 keeps `freq`
  double glide = 0.0;      // seconds of the glide; 0 glides over the whole length
  double duty = 0.5;       // square waves: the high part of each cycle
  double duty_end = -1.0;  // reached at the end of the length; below 0 keeps `duty`
  std::vector<int> arpeggio;  // semitones above the pitch, one after another
  double arp_step = 0.05;     // seconds per arpeggio note
  bool arp_loop = false;      // start the arpeggio over after its last note (else hold the last)
  double vibrato = 0.0;       // semitones either way
  double vibrato_rate = 6.0;  // Hz
  double fm_ratio = 3.0;      // bell: modulator frequency over carrier
  double fm_index = 2.0;      // bell: modulation depth at the start (it fades with the volume)
  bool short_noise = false;   // noise: the short register, metallic rather than hissing
  double lowpass = 0.0;       // Hz of a gentle one-pole filter; 0 for none
  double highpass = 0.0;      // Hz below which a one-pole filter takes the sound away; 0 for none
  double volume = 1.0;
  double pan = 0.0;           // -1 left to 1 right (stereo renders only)
};

struct Effect {
  std::string key;      // the name the game plays it by
  double peak = 0.7;    // the loudest sample after mixing
  std::vector<Layer> layers;
};

// Every effect the game plays, and the maker's opening chime.
const std::vector<Effect>& effects();
const Effect& opening_chime();
const Effect* find_effect(const std::string& key);

// Mono samples at `rate` (channel -1), or one channel of a stereo render (0 left, 1 right).
std::vector<float> render_effect(const Effect& effect, int rate, int channel = -1);

// --- Music ---------------------------------------------------------------------------------------

enum class ChordStyle { None, ChipArp, Pluck, Stab };

struct Instrument {
  Wave wave = Wave::Square;
  double duty = 0.5;
  double attack = 0.005, decay = 0.12, sustain = 0.6, release = 0.06;  // seconds; sustain 0..1
  double gate = 0.9;        // part of each note's steps it is held before release
  double volume = 0.3;
  double vibrato = 0.0;     // semitones
  double vibrato_rate = 5.5;
  double vibrato_delay = 0.18;  // seconds into a note before the vibrato starts
  double drop = 0.0;        // semitones the pitch falls from at the note's start (a blip)
  double drop_time = 0.03;  // seconds of that fall
  double detune = 0.0;      // cents of a second oscillator beside the first (0: none)
  double lowpass = 0.0;     // Hz, per note; 0 for none
  ChordStyle chords = ChordStyle::None;
  int chord_octave = 4;     // the octave a chord's root sits in
  int arp_div = 2;          // chip arpeggio: notes per step
  bool drums = false;       // this line holds drum hits
  double echo = 0.0;        // loudness of the first echo (each next one is `echo` times softer)
  double echo_steps = 3.0;  // echo delay in steps
};

struct Pattern {
  char id;
  std::vector<std::string> lines;  // one per instrument of the score; empty for silence
};

struct Score {
  std::string name;         // the file is music_<name>
  double bpm = 120.0;
  int steps_per_bar = 16;
  double swing = 0.0;       // part of a step that every second step is late by
  std::vector<Instrument> instruments;
  std::vector<Pattern> patterns;
  std::string order;        // pattern ids in playing order
  double peak = 0.8;         // the loudest sample of the mix; 0 leaves the mix as it comes
};

const std::vector<Score>& scores();
const Score* find_score(const std::string& name);

// Steps of the whole loop, and its length in samples at `rate`.
int loop_steps(const Score& score);
size_t loop_frames(const Score& score, int rate);
// Exactly one loop of mono samples; it repeats seamlessly. Throws std::invalid_argument for a
// score that does not parse (a bad token, lines of a pattern that differ in length).
std::vector<float> render_score(const Score& score, int rate);

// --- Output --------------------------------------------------------------------------------------

// Floats in -1..1 to 16-bit samples, rounded.
std::vector<int16_t> to_pcm16(const std::vector<float>& samples);
// Two mono renders woven into interleaved stereo.
std::vector<float> interleave(const std::vector<float>& left, const std::vector<float>& right);

}  // namespace sound
