/*
 * Turns effect recipes and score notation into sample buffers. An effect's layers are added one by
 * one into a mono, left or right buffer and then scaled to the recipe's peak. A score is measured
 * first, which also checks its notation, and then each instrument's line is parsed into events and
 * drawn into a buffer of the loop's exact length, with tails that run past the end going round to
 * the start. Echo, a low-pass and peak scaling follow, in that order. Oscillators start from fixed
 * states, so the same input renders the same samples.
 */
#include "tools/sound/synth.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sound {

namespace {

constexpr double TAU = 6.283185307179586;

// Frequency ratio for an interval: 12 gives 2, 7 about 1.498, -12 gives 0.5. Fractions work too,
// which vibrato and pitch drops rely on.
double semitones(double s) { return std::pow(2.0, s / 12.0); }

// The smoothing of a waveform's jumps (a polynomial band-limited step), so the square and saw
// waves do not fold their high harmonics back down as hiss.
double blep(double t, double dt) {
  // `t` is the phase in 0..1 and `dt` the phase covered by one sample. The result is non-zero just
  // within one sample of the jump at phase 0.
  if (dt <= 0.0) return 0.0;
  // Just after the jump the correction rises from -1 to 0. With dt 0.01 and t 0.005 it is -0.25,
  // so a square's 1 becomes 0.75.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  // Just before the jump it rises from 0 to 1; at t 0.995 it is 0.25 and lifts -1 to -0.75,
  // mirroring the other side.
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// One oscillator: a phase, a modulator phase for the bell, and a 15-bit noise register.
struct Osc {
  double phase = 0.0;
  double mod_phase = 0.0;
  double noise_clock = 0.0;
  // Must never be zero: the feedback is an exclusive-or of its own bits, so an empty register
  // would stay empty and the noise would stop changing.
  uint32_t lfsr = 1;

  // Returns the sample at the current phase and then advances, so it has to be called exactly once
  // per output sample. The phases carry over between calls, which lets the frequency change
  // without a click.
  double next(Wave wave, double freq, double duty, int rate, bool short_noise = false, double fm_ratio = 3.0,
              double fm_index = 0.0) {
    // Held to half a cycle per sample, the highest pitch the rate can carry. Noise does not use
    // this value and may clock its register several times per sample.
    const double dt = std::min(0.5, std::max(0.0, freq / rate));
    double v = 0.0;
    switch (wave) {
      case Wave::Square: {
        // Keeps both edges of the pulse in the cycle; at 0 or 1 the wave would be flat.
        duty = std::clamp(duty, 0.05, 0.95);
        v = phase < duty ? 1.0 : -1.0;
        v += blep(phase, dt);
        // Shifts the phase so that the falling edge at `duty` lands on 0, where blep expects a
        // jump. Adding 1 keeps the argument of fmod from going negative.
        v -= blep(std::fmod(phase - duty + 1.0, 1.0), dt);
        // At duty 0.25 the levels -1 and 1 average -0.5, so they become -0.5 and 1.5.
        v -= 2.0 * duty - 1.0;  // no steady offset, whatever the duty
        break;
      }
      case Wave::Triangle: v = 4.0 * std::fabs(phase - 0.5) - 1.0; break;
      case Wave::Saw: v = 2.0 * phase - 1.0 - blep(phase, dt); break;
      case Wave::Sine: v = std::sin(TAU * phase); break;
      // The second sine bends the phase of the first: `fm_ratio` sets its speed relative to the
      // note and `fm_index` how strongly it bends. An index of 0 leaves a plain sine.
      case Wave::Bell: v = std::sin(TAU * phase + fm_index * std::sin(TAU * mod_phase)); break;
      case Wave::Noise: {
        // The lowest bit gives the sign and is held until the clock has counted a full period, so
        // for noise `freq` is how often a new bit is drawn, not a pitch.
        v = (lfsr & 1u) ? 1.0 : -1.0;
        noise_clock += freq / rate;
        while (noise_clock >= 1.0) {
          noise_clock -= 1.0;
          // The new bit enters at position 14. Tapping bit 6 instead of bit 1 makes the sequence
          // repeat much sooner, which sounds metallic.
          uint32_t bit = (lfsr ^ (lfsr >> (short_noise ? 6 : 1))) & 1u;
          lfsr = (lfsr >> 1) | (bit << 14);
        }
        return v;
      }
    }
    phase += dt;
    phase -= std::floor(phase);
    mod_phase += dt * fm_ratio;
    mod_phase -= std::floor(mod_phase);
    return v;
  }
};

// A low-pass that moves a fraction `a` of the way to each input. It remembers its last output, so
// each signal needs its own instance. A cutoff of zero or less passes the input unchanged.
struct OnePole {
  double a = 1.0;
  double y = 0.0;
  OnePole(double cutoff, int rate) : a(cutoff > 0.0 ? 1.0 - std::exp(-TAU * cutoff / rate) : 1.0) {}
  double low(double x) { return y += a * (x - y); }
};

// Adds one layer into `out` from frame `at`; with `wrap` the frames past the end go round to
// the start (a music loop), else they are cut off.
void add_layer(const Layer& l, int rate, std::vector<float>& out, size_t at, bool wrap, double gain) {
  // An empty buffer would make the wrap below divide by zero. The layer's own `start` is not read
  // here; callers add it to `at`.
  if (out.empty() || l.length <= 0.0) return;
  const auto frames = static_cast<size_t>(std::llround(l.length * rate));
  Osc osc;
  OnePole low(l.lowpass, rate);
  OnePole high_cut(l.highpass, rate);
  // The time left for the fade, kept above zero because it is a divisor even when attack and hold
  // fill the layer.
  const double fall = std::max(1e-6, l.length - l.attack - l.hold);
  // A negative end value means that the duty stays constant.
  const double duty_end = l.duty_end < 0.0 ? l.duty : l.duty_end;
  for (size_t i = 0; i < frames; ++i) {
    size_t o = at + i;
    if (o >= out.size()) {
      if (!wrap) break;
      o %= out.size();
    }
    const double t = static_cast<double>(i) / rate;
    const double u = t / l.length;
    double env;
    if (t < l.attack) {
      env = t / l.attack;
    } else if (t < l.attack + l.hold) {
      env = 1.0;
    } else {
      // The clamp stops rounding from giving pow a negative base. Halfway through the fade with
      // curve 1.6 the level is 0.5 to the power 1.6, about 0.33.
      env = std::pow(std::max(0.0, 1.0 - (t - l.attack - l.hold) / fall), l.curve);
    }
    double f = l.freq;
    if (l.freq_end > 0.0) {
      // The glide moves by equal ratios in equal times, as pitch is heard. From 300 to 780 Hz over
      // 0.14 s it is at about 484 Hz after 0.07 s and then stays at 780. Without a glide time it
      // takes the whole layer. `freq` must not be zero here, being the divisor.
      const double g = l.glide > 0.0 ? std::min(1.0, t / l.glide) : u;
      f *= std::pow(l.freq_end / l.freq, g);
    }
    if (!l.arpeggio.empty()) {
      // With offsets 0, 4, 7 and a step of 0.045 s, t = 0.1 selects index 2, seven semitones up.
      // Unless looping, the last offset is then held.
      auto n = static_cast<size_t>(t / l.arp_step);
      n = l.arp_loop ? n % l.arpeggio.size() : std::min(n, l.arpeggio.size() - 1);
      f *= semitones(l.arpeggio[n]);
    }
    if (l.vibrato > 0.0) f *= semitones(l.vibrato * std::sin(TAU * l.vibrato_rate * t));
    // The modulation index follows the envelope, so a bell grows duller as it fades.
    double v = osc.next(l.wave, f, l.duty + (duty_end - l.duty) * u, rate, l.short_noise, l.fm_ratio, l.fm_index * env);
    if (l.lowpass > 0.0) v = low.low(v);
    // The high-pass is the signal minus its low-passed part. The test is needed, since a filter
    // with zero cutoff returns its input and the subtraction would leave silence.
    if (l.highpass > 0.0) v -= high_cut.low(v);
    out[o] += static_cast<float>(v * env * l.volume * gain);
  }
}

void scale_to_peak(std::vector<float>& s, double peak) {
  float loudest = 0.0f;
  for (float v : s) loudest = std::max(loudest, std::fabs(v));
  // Silence has no peak to scale and would divide by zero.
  if (loudest <= 0.0f) return;
  const auto k = static_cast<float>(peak / loudest);
  for (float& v : s) v *= k;
}

// --- Scores ----------------------------------------------------------------------------------

struct Event {
  // Counted from the start of the pattern; render_score adds the pattern's place in the loop.
  int step = 0;
  int steps = 1;
  std::vector<int> notes;  // MIDI numbers: one for a note, several for a chord
  bool chord = false;
  std::string drums;
};

int note_index(char letter) {
  static const int SEMIS[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  // Octaves begin at c, so a and b sit at the top with 9 and 11. The letter must be a to g in
  // lower case, as the table is not range-checked here.
  return SEMIS[letter - 'a'];
}

[[noreturn]] void bad(const std::string& score, const std::string& token, const std::string& why) {
  throw std::invalid_argument("score " + score + ": token '" + token + "': " + why);
}

// Turns one line into events and reports its total steps, rests included, in `length`. What a
// token may be depends on the instrument: drum lines take hit letters, and chords need a chord
// style. On a bad token it throws and leaves `length` as it was.
std::vector<Event> parse_line(const std::string& score, const std::string& line, const Instrument& ins, int& length) {
  std::vector<Event> events;
  int cursor = 0;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    size_t end = line.find(' ', at);
    if (end == std::string::npos) end = line.size();
    std::string token = line.substr(at, end - at);
    at = end;
    // Bar lines take no time and are not checked against the bar's length; just the sum of the
    // whole line is compared, in pattern_length.
    if (token.empty() || token == "|") continue;
    std::string base = token;
    int count = 1;
    if (size_t colon = token.find(':'); colon != std::string::npos) {
      base = token.substr(0, colon);
      const std::string digits = token.substr(colon + 1);
      // Three digits at most, so stoi cannot overflow.
      if (digits.empty() || digits.size() > 3 ||
          !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        bad(score, token, "bad length");
      }
      count = std::stoi(digits);
      if (count <= 0) bad(score, token, "bad length");
    }
    if (base == "-") {
      // A hold must touch the event before it. "c5:2 -:2" makes one note of four steps, while in
      // "c5:2 .:2 -" the note ends at step 2 and the cursor is at 4, so the token is refused.
      if (events.empty() || events.back().step + events.back().steps != cursor) bad(score, token, "nothing to hold");
      events.back().steps += count;
    } else if (base == ".") {
      // a rest
    } else if (ins.drums) {
      // Drums are tested before notes because c is both a clap and a note name. Several letters in
      // one token are hits on the same step.
      if (base.find_first_not_of("ksohct") != std::string::npos) bad(score, token, "not a drum hit");
      events.push_back({.step = cursor, .steps = count, .drums = base});
    } else if (base[0] >= 'A' && base[0] <= 'G') {
      if (ins.chords == ChordStyle::None) bad(score, token, "a chord for an instrument without chords");
      size_t p = 1;
      int root = note_index(static_cast<char>(base[0] - 'A' + 'a'));
      // Steps past the accidental only if there is one: "F#m" gives root 6 and leaves "m" as the
      // quality.
      if (p < base.size() && (base[p] == '#' || base[p] == 'b')) root += base[p++] == '#' ? 1 : -1;
      const std::string quality = base.substr(p);
      std::vector<int> shape;
      if (quality.empty()) shape = {0, 4, 7};
      else if (quality == "m") shape = {0, 3, 7};
      else if (quality == "7") shape = {0, 4, 7, 10};
      else if (quality == "m7") shape = {0, 3, 7, 10};
      else if (quality == "M7") shape = {0, 4, 7, 11};
      else if (quality == "sus") shape = {0, 5, 7};
      else if (quality == "6") shape = {0, 4, 7, 9};
      else bad(score, token, "unknown chord");
      Event e{.step = cursor, .steps = count, .chord = true};
      // MIDI numbering puts middle C, octave 4, at 60. "Am" in octave 4 becomes 69, 72, 76.
      for (int s : shape) e.notes.push_back(12 * (ins.chord_octave + 1) + root + s);
      events.push_back(e);
    } else if (base[0] >= 'a' && base[0] <= 'g' && base.size() >= 2) {
      size_t p = 1;
      int semi = note_index(base[0]);
      // The length test separates a flat from an octave: "bb5" is B flat, while "bb" falls through
      // to the octave check and is refused.
      if (base[p] == '#' || (base[p] == 'b' && base.size() >= 3)) semi += base[p++] == '#' ? 1 : -1;
      const std::string octave = base.substr(p);
      if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8') bad(score, token, "bad octave");
      events.push_back({.step = cursor, .steps = count, .notes = {12 * (octave[0] - '0' + 1) + semi}});
    } else {
      bad(score, token, "not a note, chord, rest or hold");
    }
    // Notes, rests and holds all move the cursor, which is how a rest leaves a gap without an
    // event.
    cursor += count;
  }
  length = cursor;
  return events;
}

double midi_hz(int midi) { return 440.0 * semitones(midi - 69); }

// The drum kit: each hit is a small effect of its own.
const std::vector<Layer>& drum(char hit) {
  static const std::vector<Layer> KICK = {
      {.wave = Wave::Sine, .length = 0.24, .attack = 0.001, .curve = 2.2, .freq = 190.0, .freq_end = 48.0, .glide = 0.07,
       .volume = 1.0},
      {.wave = Wave::Noise, .length = 0.012, .attack = 0.0005, .curve = 1.0, .freq = 20000.0, .lowpass = 4000.0, .volume = 0.35},
  };
  static const std::vector<Layer> SNARE = {
      {.wave = Wave::Noise, .length = 0.16, .attack = 0.001, .curve = 2.5, .freq = 18000.0, .lowpass = 7000.0, .volume = 0.55},
      {.wave = Wave::Triangle, .length = 0.09, .attack = 0.001, .curve = 2.0, .freq = 240.0, .freq_end = 170.0, .volume = 0.6},
  };
  static const std::vector<Layer> HAT = {
      {.wave = Wave::Noise, .length = 0.04, .attack = 0.0005, .curve = 2.0, .freq = 44100.0, .highpass = 6000.0, .volume = 0.5},
  };
  static const std::vector<Layer> OPEN_HAT = {
      {.wave = Wave::Noise, .length = 0.22, .attack = 0.001, .curve = 1.6, .freq = 44100.0, .short_noise = true,
       .highpass = 5500.0, .volume = 0.32},
  };
  static const std::vector<Layer> CLAP = {
      {.wave = Wave::Noise, .start = 0.0, .length = 0.012, .attack = 0.0005, .curve = 1.0, .freq = 15000.0, .lowpass = 5000.0,
       .highpass = 800.0, .volume = 0.7},
      {.wave = Wave::Noise, .start = 0.011, .length = 0.012, .attack = 0.0005, .curve = 1.0, .freq = 15000.0, .lowpass = 5000.0,
       .highpass = 800.0, .volume = 0.7},
      {.wave = Wave::Noise, .start = 0.022, .length = 0.14, .attack = 0.0005, .curve = 2.4, .freq = 15000.0, .lowpass = 5000.0,
       .highpass = 800.0, .volume = 0.8},
  };
  static const std::vector<Layer> TOM = {
      {.wave = Wave::Triangle, .length = 0.2, .attack = 0.001, .curve = 1.8, .freq = 200.0, .freq_end = 120.0, .glide = 0.12,
       .volume = 0.8},
  };
  switch (hit) {
    case 'k': return KICK;
    case 's': return SNARE;
    case 'h': return HAT;
    case 'o': return OPEN_HAT;
    case 'c': return CLAP;
    // Reached for 't', since parse_line has refused letters outside the kit.
    default: return TOM;
  }
}

// One note (or one pluck of a chord) of a tuned instrument into the loop buffer.
void add_note(const Instrument& ins, const std::vector<int>& notes, bool arp, size_t at, size_t held, double step_frames,
              int rate, std::vector<float>& out) {
  // At least 4 ms of release, and 2 ms of attack below, so that notes do not start or stop with a
  // click.
  const auto release = static_cast<size_t>(std::llround(std::max(0.004, ins.release) * rate));
  const double attack = std::max(0.002, ins.attack);
  // A detuned instrument has a second bank of oscillators, stored after the first: note k uses k
  // and notes.size() + k.
  std::vector<Osc> osc(notes.size() * (ins.detune != 0.0 ? 2 : 1));
  OnePole low(ins.lowpass, rate);
  double level_at_release = 0.0;
  const double voices = arp ? 1.0 : static_cast<double>(notes.size());
  // Dividing by the square root keeps chords about as loud as single notes: three notes get 0.577
  // each.
  const double each = 1.0 / std::sqrt(voices) / (ins.detune != 0.0 ? 1.5 : 1.0);
  for (size_t i = 0; i < held + release; ++i) {
    const double t = static_cast<double>(i) / rate;
    double env;
    if (i < held) {
      // After the attack the level falls towards `sustain`, covering 63% of the distance in each
      // `decay` seconds. With sustain 0.55 and decay 0.2 it is about 0.72 after 0.2 s.
      env = t < attack ? t / attack : ins.sustain + (1.0 - ins.sustain) * std::exp(-(t - attack) / std::max(1e-4, ins.decay));
      // Remembered so that a note released during its attack or decay fades from the level it had
      // reached, without a jump.
      level_at_release = env;
    } else {
      env = level_at_release * (1.0 - static_cast<double>(i - held) / static_cast<double>(release));
    }
    double bend = 1.0;
    // The bend starts at `drop` semitones and eases out by the square, so a quarter is left at
    // half time.
    if (ins.drop != 0.0 && t < ins.drop_time) bend *= semitones(ins.drop * (1.0 - t / ins.drop_time) * (1.0 - t / ins.drop_time));
    if (ins.vibrato > 0.0 && t > ins.vibrato_delay) {
      const double depth = ins.vibrato * std::min(1.0, (t - ins.vibrato_delay) / 0.12);
      bend *= semitones(depth * std::sin(TAU * ins.vibrato_rate * (t - ins.vibrato_delay)));
    }
    double v = 0.0;
    if (arp) {
      // Each chord note lasts step_frames / arp_div frames, counted from the event's start. A
      // single oscillator plays them all, so its phase runs on across the changes.
      const auto n = static_cast<size_t>(static_cast<double>(i) / (step_frames / ins.arp_div)) % notes.size();
      v = osc[0].next(ins.wave, midi_hz(notes[n]) * bend, ins.duty, rate);
    } else {
      for (size_t k = 0; k < notes.size(); ++k) {
        const double f = midi_hz(notes[k]) * bend;
        v += osc[k].next(ins.wave, f, ins.duty, rate) * each;
        // `detune` is in cents, 1200 to the octave.
        if (ins.detune != 0.0) v += osc[notes.size() + k].next(ins.wave, f * std::pow(2.0, ins.detune / 1200.0), ins.duty, rate) * each;
      }
    }
    if (ins.lowpass > 0.0) v = low.low(v);
    out[(at + i) % out.size()] += static_cast<float>(v * env * ins.volume);
  }
}

// Up and back down through a chord's notes with its root an octave up on top: 0 1 2 3 2 1 ...
std::vector<int> pluck_order(const std::vector<int>& chord) {
  std::vector<int> up = chord;
  up.push_back(chord.front() + 12);
  std::vector<int> order = up;
  // Leaves out both ends so that neither sounds twice when the order repeats: 60, 64, 67 gives 60,
  // 64, 67, 72, 67, 64. The chord must not be empty.
  for (size_t i = up.size() - 2; i >= 1; --i) order.push_back(up[i]);
  return order;
}

}  // namespace

// --- Effects -----------------------------------------------------------------------------------

namespace {

std::vector<float> mix_layers(const Effect& effect, int rate, int channel) {
  double end = 0.0;
  for (const Layer& l : effect.layers) end = std::max(end, l.start + l.length);
  // Long enough for the layer that ends last, plus 5 ms of silence.
  std::vector<float> out(static_cast<size_t>(std::llround((end + 0.005) * rate)), 0.0f);
  for (const Layer& l : effect.layers) {
    double gain = 1.0;
    // Panning only turns down the far side: pan 0.25 gives 0.75 on the left and 1 on the right.
    // Any other channel number is the mono mix with full gain.
    if (channel == 0) gain = std::min(1.0, 1.0 - l.pan);
    if (channel == 1) gain = std::min(1.0, 1.0 + l.pan);
    add_layer(l, rate, out, static_cast<size_t>(std::llround(l.start * rate)), false, gain);
  }
  return out;
}

}  // namespace

std::vector<float> render_effect(const Effect& effect, int rate, int channel) {
  std::vector<float> out = mix_layers(effect, rate, channel);
  // A stereo channel takes the scale of the mono mix, so the two keep their balance.
  const std::vector<float> mono = channel < 0 ? std::vector<float>() : mix_layers(effect, rate, -1);
  const std::vector<float>& judge = channel < 0 ? out : mono;
  float loudest = 0.0f;
  for (float v : judge) loudest = std::max(loudest, std::fabs(v));
  if (loudest > 0.0f) {
    for (float& v : out) v *= static_cast<float>(effect.peak / loudest);
  }
  return out;
}

const Effect* find_effect(const std::string& key) {
  for (const Effect& e : effects()) {
    if (e.key == key) return &e;
  }
  return nullptr;
}

// --- Music -------------------------------------------------------------------------------------

namespace {

const Pattern& pattern_of(const Score& score, char id) {
  const auto p = std::find_if(score.patterns.begin(), score.patterns.end(), [id](const Pattern& q) { return q.id == id; });
  if (p == score.patterns.end()) throw std::invalid_argument("score " + score.name + ": no pattern " + std::string(1, id));
  return *p;
}

// Steps of a pattern: every line that is not empty must have as many.
int pattern_length(const Score& score, const Pattern& p) {
  // No line has been measured yet; the first one that is not empty sets the length the rest must
  // match.
  int length = -1;
  for (size_t v = 0; v < p.lines.size() && v < score.instruments.size(); ++v) {
    if (p.lines[v].empty()) continue;
    int n = 0;
    parse_line(score.name, p.lines[v], score.instruments[v], n);
    if (length >= 0 && n != length) {
      throw std::invalid_argument("score " + score.name + ": pattern " + std::string(1, p.id) + " line " + std::to_string(v) +
                                  " has " + std::to_string(n) + " steps, not " + std::to_string(length));
    }
    length = n;
  }
  // Catches a pattern whose lines are all empty, or hold bar lines alone.
  if (length <= 0) throw std::invalid_argument("score " + score.name + ": pattern " + std::string(1, p.id) + " is empty");
  return length;
}

}  // namespace

int loop_steps(const Score& score) {
  int total = 0;
  for (char id : score.order) total += pattern_length(score, pattern_of(score, id));
  return total;
}

size_t loop_frames(const Score& score, int rate) {
  const double step_seconds = 60.0 / score.bpm / 4.0;
  // Rounded once for the whole loop, so step errors do not add up. 256 steps at 120 beats a minute
  // are 32 s.
  return static_cast<size_t>(std::llround(loop_steps(score) * step_seconds * rate));
}

std::vector<float> render_score(const Score& score, int rate) {
  const size_t frames = loop_frames(score, rate);
  const double step_frames = 60.0 / score.bpm / 4.0 * rate;
  auto frame_of = [&](int step) {
    // Odd steps start late while even ones stay put, so with swing 0.3 an odd step has 0.7 of a
    // step left before the next.
    const double late = (step % 2 == 1) ? score.swing : 0.0;
    // Worked out from the loop's start each time, so rounding never drifts.
    return static_cast<size_t>(std::llround((step + late) * step_frames));
  };
  std::vector<float> mix(frames, 0.0f);
  for (size_t v = 0; v < score.instruments.size(); ++v) {
    const Instrument& ins = score.instruments[v];
    // Each instrument gets its own buffer, so its echo does not repeat the others.
    std::vector<float> line(frames, 0.0f);
    int offset = 0;
    for (char id : score.order) {
      const Pattern& p = pattern_of(score, id);
      int length = 0;
      std::vector<Event> events;
      if (v < p.lines.size() && !p.lines[v].empty()) events = parse_line(score.name, p.lines[v], ins, length);
      for (const Event& e : events) {
        const int s = offset + e.step;
        const size_t at = frame_of(s);
        const size_t span = frame_of(s + e.steps) - at;
        if (!e.drums.empty()) {
          for (char hit : e.drums) {
            for (const Layer& l : drum(hit)) {
              add_layer(l, rate, line, at + static_cast<size_t>(std::llround(l.start * rate)), true, ins.volume);
            }
          }
        } else if (e.chord && ins.chords == ChordStyle::Pluck) {
          const std::vector<int> order = pluck_order(e.notes);
          // A plucked chord is one note per step, starting again from the root with each chord
          // event.
          for (int k = 0; k < e.steps; ++k) {
            const size_t from = frame_of(s + k);
            const auto held = static_cast<size_t>(static_cast<double>(frame_of(s + k + 1) - from) * ins.gate);
            add_note(ins, {order[static_cast<size_t>(k) % order.size()]}, false, from, held, step_frames, rate, line);
          }
        } else {
          const auto held = static_cast<size_t>(static_cast<double>(span) * ins.gate);
          add_note(ins, e.notes, e.chord && ins.chords == ChordStyle::ChipArp, at, held, step_frames, rate, line);
        }
      }
      // Advances even when this instrument has no line in the pattern, so its later notes stay in
      // time with the rest.
      offset += pattern_length(score, p);
    }
    if (ins.echo > 0.0) {
      // Echoes read round the loop, so the first bars hear the last ones.
      const auto delay = static_cast<size_t>(std::llround(ins.echo_steps * step_frames)) % frames;
      // Echoes read this copy; reading `line` while adding to it would feed echoes back into
      // themselves.
      std::vector<float> dry = line;
      double gain = ins.echo;
      for (int k = 1; k <= 4 && delay > 0; ++k, gain *= ins.echo) {
        const size_t d = (delay * static_cast<size_t>(k)) % frames;
        // Adding `frames` first keeps the unsigned index from dropping below zero.
        for (size_t i = 0; i < frames; ++i) line[i] += static_cast<float>(dry[(i + frames - d) % frames] * gain);
      }
    }
    for (size_t i = 0; i < frames; ++i) mix[i] += line[i];
  }
  // A gentle top cut over the whole mix, run round the loop twice so it starts settled.
  OnePole low(11000.0, rate);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < frames; ++i) {
      const double y = low.low(mix[i]);
      // The first pass just charges the filter; writing then would make the second pass filter the
      // signal twice.
      if (pass == 1) mix[i] = static_cast<float>(y);
    }
  }
  if (score.peak > 0.0) scale_to_peak(mix, score.peak);
  return mix;
}

const Score* find_score(const std::string& name) {
  for (const Score& s : scores()) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

// --- Output ------------------------------------------------------------------------------------

std::vector<int16_t> to_pcm16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) {
    // The upper limit maps 1.0 to 32767, because 32768 does not fit in 16 bits; -1.0 maps to
    // -32768.
    out[i] = static_cast<int16_t>(std::lrint(std::clamp(static_cast<double>(samples[i]), -1.0, 32767.0 / 32768.0) * 32768.0));
  }
  return out;
}

std::vector<float> interleave(const std::vector<float>& left, const std::vector<float>& right) {
  // Sized by the longer channel and filled with zeros, so the shorter one ends in silence.
  std::vector<float> out(std::max(left.size(), right.size()) * 2, 0.0f);
  for (size_t i = 0; i < left.size(); ++i) out[i * 2] = left[i];
  for (size_t i = 0; i < right.size(); ++i) out[i * 2 + 1] = right[i];
  return out;
}

}  // namespace sound
