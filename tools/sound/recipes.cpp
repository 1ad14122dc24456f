// The recipes of every sound effect the game plays, by the key it plays them with, and the
// chime of the maker's opening. Each layer is one oscillator (see synth.hpp for the fields);
// frequencies are in Hz, times in seconds.
#include "tools/sound/synth.hpp"

namespace sound {

namespace {

// Note frequencies used below (equal temperament, A4 = 440 Hz).
constexpr double C4 = 261.63, E4 = 329.63, G4 = 392.00, B4 = 493.88;
constexpr double C5 = 523.25, G5 = 783.99;
constexpr double C6 = 1046.50, D6 = 1174.66, E6 = 1318.51, G6 = 1567.98, A6 = 1760.00;
constexpr double C7 = 2093.00, D7 = 2349.32, E7 = 2637.02;
constexpr double C3 = 130.81;

std::vector<Effect> make_effects() {
  return {
      // A springy hop: a narrow square sweeping up, with a soft triangle an octave below.
      {.key = "jump",
       .peak = 0.55,
       .layers =
           {
               {.wave = Wave::Square, .length = 0.17, .attack = 0.003, .hold = 0.02, .curve = 1.6, .freq = 300.0,
                .freq_end = 780.0, .glide = 0.14, .duty = 0.25, .duty_end = 0.42, .lowpass = 7000.0, .volume = 0.8},
               {.wave = Wave::Triangle, .length = 0.15, .attack = 0.003, .curve = 1.8, .freq = 150.0, .freq_end = 390.0,
                .glide = 0.12, .volume = 0.6},
           }},
      // Gum swelling into a bubble: a wobbling sine bloop, then a smaller one above it.
      {.key = "bubble",
       .peak = 0.6,
       .layers =
           {
               {.wave = Wave::Sine, .length = 0.24, .attack = 0.01, .hold = 0.04, .curve = 1.8, .freq = 240.0,
                .freq_end = 700.0, .glide = 0.16, .vibrato = 0.7, .vibrato_rate = 17.0, .volume = 0.9},
               {.wave = Wave::Triangle, .length = 0.22, .attack = 0.01, .hold = 0.03, .curve = 2.0, .freq = 120.0,
                .freq_end = 350.0, .glide = 0.16, .volume = 0.35},
               {.wave = Wave::Sine, .start = 0.1, .length = 0.14, .attack = 0.006, .curve = 2.2, .freq = 520.0,
                .freq_end = 1150.0, .glide = 0.09, .vibrato = 0.5, .vibrato_rate = 21.0, .volume = 0.5},
           }},
      // A bubble bursting: a puff of noise, a falling sine and a tiny bright click.
      {.key = "pop",
       .peak = 0.7,
       .layers =
           {
               {.wave = Wave::Noise, .length = 0.06, .attack = 0.001, .curve = 3.0, .freq = 22000.0, .lowpass = 6500.0,
                .highpass = 300.0, .volume = 0.7},
               {.wave = Wave::Sine, .length = 0.09, .attack = 0.001, .curve = 2.0, .freq = 1400.0, .freq_end = 170.0,
                .glide = 0.06, .volume = 0.9},
               {.wave = Wave::Square, .length = 0.014, .attack = 0.0005, .curve = 1.0, .freq = 2100.0, .duty = 0.5,
                .lowpass = 9000.0, .volume = 0.3},
           }},
      // A candy picked up: a quick rising major triad on a bright square, and a bell on top.
      {.key = "collect",
       .peak = 0.5,
       .layers =
           {
               {.wave = Wave::Square, .length = 0.26, .attack = 0.002, .hold = 0.1, .curve = 1.6, .freq = C6, .duty = 0.5,
                .duty_end = 0.25, .arpeggio = {0, 4, 7}, .arp_step = 0.045, .lowpass = 8000.0, .volume = 0.7},
               {.wave = Wave::Bell, .start = 0.09, .length = 0.3, .attack = 0.002, .curve = 2.5, .freq = C7, .fm_ratio = 2.0,
                .fm_index = 1.2, .volume = 0.45},
           }},
      // A knock: a wobbling tone falling away, with a short thud of noise.
      {.key = "hurt",
       .peak = 0.7,
       .layers =
           {
               {.wave = Wave::Square, .length = 0.32, .attack = 0.002, .hold = 0.04, .curve = 1.4, .freq = 560.0,
                .freq_end = 140.0, .duty = 0.35, .vibrato = 1.3, .vibrato_rate = 23.0, .lowpass = 5000.0, .volume = 0.7},
               {.wave = Wave::Saw, .length = 0.26, .attack = 0.002, .curve = 1.8, .freq = 280.0, .freq_end = 90.0,
                .lowpass = 3000.0, .volume = 0.35},
               {.wave = Wave::Noise, .length = 0.09, .attack = 0.001, .curve = 2.5, .freq = 9000.0, .lowpass = 2500.0,
                .volume = 0.5},
           }},
      // Something made or solved: a sparkling run up two octaves that ends on a ringing bell.
      {.key = "cook",
       .peak = 0.6,
       .layers =
           {
               {.wave = Wave::Square, .length = 0.46, .attack = 0.003, .hold = 0.3, .curve = 1.4, .freq = C5, .duty = 0.25,
                .arpeggio = {0, 4, 7, 12, 16, 19, 24}, .arp_step = 0.052, .lowpass = 7000.0, .volume = 0.55},
               {.wave = Wave::Triangle, .length = 0.44, .attack = 0.003, .hold = 0.28, .curve = 1.6, .freq = C4,
                .arpeggio = {0, 4, 7, 12, 16, 19, 24}, .arp_step = 0.052, .volume = 0.5},
               {.wave = Wave::Bell, .start = 0.36, .length = 0.55, .attack = 0.002, .curve = 2.4, .freq = C7, .fm_ratio = 3.5,
                .fm_index = 1.4, .lowpass = 9000.0, .volume = 0.5},
               {.wave = Wave::Bell, .start = 0.36, .length = 0.5, .attack = 0.002, .curve = 2.6, .freq = G6, .fm_ratio = 2.0,
                .fm_index = 1.0, .lowpass = 9000.0, .volume = 0.35},
           }},
  };
}

Effect make_opening() {
  Effect e{.key = "bexalabs_intro_magic", .peak = 0.6};
  // A warm chord swelling underneath, and a low hum.
  for (double f : {C4, E4, G4, B4}) {
    e.layers.push_back({.wave = Wave::Triangle, .length = 3.5, .attack = 0.7, .hold = 0.5, .curve = 2.0, .freq = f,
                        .vibrato = 0.06, .vibrato_rate = 4.5, .volume = 0.22});
  }
  e.layers.push_back({.wave = Wave::Sine, .length = 3.3, .attack = 0.4, .hold = 0.4, .curve = 2.0, .freq = C3, .volume = 0.3});
  // A breath of air that rises with the sparkles.
  e.layers.push_back({.wave = Wave::Noise, .length = 1.4, .attack = 0.6, .curve = 2.0, .freq = 16000.0, .lowpass = 3200.0,
                      .highpass = 900.0, .volume = 0.08});
  // Sparkles running up a five-note scale, from side to side.
  const double run[] = {C6, D6, E6, G6, A6, C7, D7, E7, G6 * 2.0};
  for (int i = 0; i < 9; ++i) {
    e.layers.push_back({.wave = Wave::Bell, .start = 0.08 + 0.075 * i, .length = 0.9, .attack = 0.002, .curve = 3.0,
                        .freq = run[i], .fm_ratio = 3.0, .fm_index = 0.9, .lowpass = 9000.0, .volume = 0.32 - 0.015 * i,
                        .pan = (i % 2 == 0 ? -0.55 : 0.55) * (0.4 + 0.6 * i / 8.0)});
  }
  // The ring at the top: two bells a fifth apart, held long.
  e.layers.push_back({.wave = Wave::Bell, .start = 0.78, .length = 2.7, .attack = 0.003, .curve = 2.6, .freq = C7,
                      .fm_ratio = 2.0, .fm_index = 1.4, .lowpass = 9000.0, .volume = 0.45, .pan = 0.25});
  e.layers.push_back({.wave = Wave::Bell, .start = 0.8, .length = 2.6, .attack = 0.003, .curve = 2.6, .freq = G5 * 2.0,
                      .fm_ratio = 2.0, .fm_index = 1.2, .lowpass = 9000.0, .volume = 0.4, .pan = -0.25});
  e.layers.push_back({.wave = Wave::Sine, .start = 0.8, .length = 2.6, .attack = 0.01, .curve = 2.2, .freq = C5,
                      .vibrato = 0.05, .vibrato_rate = 5.0, .volume = 0.3});
  return e;
}

}  // namespace

const std::vector<Effect>& effects() {
  static const std::vector<Effect> EFFECTS = make_effects();
  return EFFECTS;
}

const Effect& opening_chime() {
  static const Effect OPENING = make_opening();
  return OPENING;
}

}  // namespace sound
