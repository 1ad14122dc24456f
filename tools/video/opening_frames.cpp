#include "tools/video/opening_frames.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace video {

namespace {

// The clip's beats, in seconds from its start.
constexpr double SKY_IN = 0.5;      // the dark field has brightened to the card's night sky
constexpr double SWELL = 0.85;      // a bubble starts to swell around the flask
constexpr double GATHERED = 1.2;    // the sparkles have reached the bubble's skin
constexpr double POP = 1.5;         // the bubble pops and the card opens out ...
constexpr double REVEALED = 1.85;   // ... to the whole screen
constexpr double BURST_GONE = 2.15; // the sparkles thrown out by the pop have faded; the card holds

constexpr int PIXEL = 4;  // one art pixel, in screen pixels
constexpr int ART_WIDTH = OpeningFrames::WIDTH / PIXEL;
constexpr int ART_HEIGHT = OpeningFrames::HEIGHT / PIXEL;
constexpr double CENTRE_X = 640.0;  // the middle of the flask's halo on the card
constexpr double CENTRE_Y = 256.0;
constexpr double BUBBLE_RADIUS = 190.0;  // just over the halo
constexpr double OPEN_RADIUS = 800.0;    // past the farthest corner

constexpr int SPARKLE_COUNT = 56;

// The colours of the dashes under the card's name.
constexpr std::array<Rgb, 4> CANDIES = {{
    {0xff, 0x86, 0xb9},  // strawberry
    {0x88, 0xe0, 0xba},  // mint
    {0xfe, 0xd8, 0x49},  // lemon
    {0xa0, 0xc9, 0xff},  // blueberry
}};
constexpr Rgb FIELD = {0x0b, 0x14, 0x30};  // the opening's own backdrop
constexpr Rgb SKIN = {0xff, 0xcf, 0xe8};   // the bubble's skin
constexpr Rgb FLASH = {0xff, 0xf4, 0xf0};  // the ring the pop throws out

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double smoothstep(double u) { return u * u * (3.0 - 2.0 * u); }
double ease_out(double u) { return 1.0 - (1.0 - u) * (1.0 - u) * (1.0 - u); }
// Overshoots a little and settles, as a bubble blown to size does.
double ease_out_back(double u) {
  constexpr double c = 1.6;
  const double v = u - 1.0;
  return 1.0 + (c + 1.0) * v * v * v + c * v * v;
}
double progress(double t, double from, double to) { return clamp01((t - from) / (to - from)); }

// A fixed pseudo-random number in [0, 1) for (a, b): the same on every run and machine.
double noise(uint64_t a, uint64_t b) {
  uint64_t z = a * 0x9e3779b97f4a7c15ull + b * 0xbf58476d1ce4e5b9ull + 0x94d049bb133111ebull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
}

// The bubble's radius while it swells: nothing before, its full size from the pop on.
double bubble_radius(double t) { return t < SWELL ? 0.0 : BUBBLE_RADIUS * ease_out_back(progress(t, SWELL, POP)); }

// How far from the flask the card shows: inside the bubble, then opening out from the pop.
double card_radius(double t) {
  if (t < POP) return bubble_radius(t);
  return BUBBLE_RADIUS + (OPEN_RADIUS - BUBBLE_RADIUS) * ease_out(progress(t, POP, REVEALED));
}

struct Sparkle {
  double x = 0.0;
  double y = 0.0;
  double alpha = 0.0;
  bool big = false;  // a plus of five art pixels, else one
  Rgb colour{};
};

// Sparkle `i` in frame `index`: it spirals in from off the flask, rides the bubble's skin and is
// thrown out when the bubble pops.
Sparkle sparkle(int i, int index) {
  const double t = static_cast<double>(index) / OpeningFrames::FRAMES_PER_SECOND;
  const auto n = static_cast<uint64_t>(i);
  const double start_angle = 2.0 * std::numbers::pi * i / SPARKLE_COUNT + 0.4 * (noise(n, 1) - 0.5);
  const double start_distance = 560.0 + 280.0 * noise(n, 2);
  const double delay = 0.35 * noise(n, 3);
  const double turn = 1.0 + 1.4 * noise(n, 4);
  Sparkle s;
  s.colour = CANDIES[static_cast<size_t>(i) % CANDIES.size()];
  s.big = noise(n, 100 + static_cast<uint64_t>(index / 3)) < 0.45;  // twinkles every tenth of a second
  if (t < delay || t >= BURST_GONE) return s;
  double angle = start_angle;
  double distance = 0.0;
  if (t < POP) {
    const double e = smoothstep(progress(t, delay, GATHERED));
    angle += turn * e + 1.2 * std::max(0.0, t - GATHERED);
    distance = start_distance + (std::max(bubble_radius(t), 24.0) + PIXEL - start_distance) * e;
    s.alpha = clamp01((t - delay) / 0.15);
  } else {
    const double u = progress(t, POP, BURST_GONE);
    angle += turn + 1.2 * (POP - GATHERED);
    distance = BUBBLE_RADIUS + PIXEL + (300.0 + 240.0 * noise(n, 5)) * ease_out(u);
    s.alpha = 1.0 - u;
    s.big = s.big && u < 0.6;
  }
  s.x = CENTRE_X + distance * std::cos(angle);
  s.y = CENTRE_Y + distance * std::sin(angle);
  return s;
}

// How far the middle of art pixel (ax, ay) is from the flask.
double art_distance(int ax, int ay) {
  return std::hypot(ax * PIXEL + PIXEL / 2 - CENTRE_X, ay * PIXEL + PIXEL / 2 - CENTRE_Y);
}

uint8_t mix(uint8_t from, uint8_t to, double w) {
  return static_cast<uint8_t>(std::lround(from + (static_cast<double>(to) - from) * w));
}

}  // namespace

OpeningFrames::OpeningFrames(eng::Image card) : card_(std::move(card)) {
  // Each row's sky from the card's margins, where only stars break it; a median leaves them out.
  sky_.resize(HEIGHT);
  std::vector<uint8_t> samples;
  for (int y = 0; y < HEIGHT; ++y) {
    const uint8_t* row = card_.row(y);
    uint8_t channel[3];
    for (int c = 0; c < 3; ++c) {
      samples.clear();
      for (int x = 0; x < 160; ++x) samples.push_back(row[x * 4 + c]);
      for (int x = WIDTH - 160; x < WIDTH; ++x) samples.push_back(row[x * 4 + c]);
      std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
      channel[c] = samples[samples.size() / 2];
    }
    sky_[static_cast<size_t>(y)] = {channel[0], channel[1], channel[2]};
  }
}

eng::Image OpeningFrames::frame(int index) const {
  const double t = static_cast<double>(index) / FRAMES_PER_SECOND;
  eng::Image out;
  if (t >= REVEALED) {
    out = card_;
  } else {
    out = eng::Image(WIDTH, HEIGHT);
    paint_field(out, t);
    paint_card_inside(out, card_radius(t));
    if (t >= SWELL && t < POP) {
      const double r = bubble_radius(t);
      paint_ring(out, r, r - 2 * PIXEL, SKIN, 0.75);
      paint_highlight(out, r);
    } else if (t >= POP) {
      const double r = card_radius(t);
      paint_ring(out, r, r - 3 * PIXEL, FLASH, 0.9 * (1.0 - progress(t, POP, REVEALED)));
    }
  }
  paint_sparkles(out, index);
  return out;
}

// The opening's dark backdrop brightening to the card's night sky.
void OpeningFrames::paint_field(eng::Image& out, double t) const {
  const double w = smoothstep(progress(t, 0.0, SKY_IN));
  for (int y = 0; y < HEIGHT; ++y) {
    const Rgb sky = sky_[static_cast<size_t>(y)];
    const Rgb c = {mix(FIELD.r, sky.r, w), mix(FIELD.g, sky.g, w), mix(FIELD.b, sky.b, w)};
    uint8_t* p = out.data().data() + static_cast<size_t>(y) * WIDTH * 4;
    for (int x = 0; x < WIDTH; ++x, p += 4) {
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
    }
  }
}

// The card, in the art pixels closer to the flask than `radius`.
void OpeningFrames::paint_card_inside(eng::Image& out, double radius) const {
  if (radius <= 0.0) return;
  for (int ay = 0; ay < ART_HEIGHT; ++ay) {
    for (int ax = 0; ax < ART_WIDTH; ++ax) {
      if (art_distance(ax, ay) >= radius) continue;
      const eng::Rect2 cell(static_cast<float>(ax * PIXEL), static_cast<float>(ay * PIXEL), PIXEL, PIXEL);
      out.copy_from(card_, cell, ax * PIXEL, ay * PIXEL);
    }
  }
}

// A ring of art pixels between `inner` and `outer` from the flask.
void OpeningFrames::paint_ring(eng::Image& out, double outer, double inner, Rgb colour, double alpha) const {
  if (outer <= 0.0 || alpha <= 0.0) return;
  for (int ay = 0; ay < ART_HEIGHT; ++ay) {
    for (int ax = 0; ax < ART_WIDTH; ++ax) {
      const double d = art_distance(ax, ay);
      if (d >= inner && d < outer) paint_art_pixel(out, ax, ay, colour, alpha);
    }
  }
}

// The shine on the bubble's upper left, a short arc inside its skin.
void OpeningFrames::paint_highlight(eng::Image& out, double radius) const {
  const double outer = radius - 3 * PIXEL, inner = radius - 5 * PIXEL;
  if (inner <= 0.0) return;
  for (int ay = 0; ay < ART_HEIGHT; ++ay) {
    for (int ax = 0; ax < ART_WIDTH; ++ax) {
      const double d = art_distance(ax, ay);
      if (d < inner || d >= outer) continue;
      const double angle = std::atan2(ay * PIXEL + PIXEL / 2 - CENTRE_Y, ax * PIXEL + PIXEL / 2 - CENTRE_X);
      if (angle > -2.6 && angle < -1.9) paint_art_pixel(out, ax, ay, {255, 255, 255}, 0.8);
    }
  }
}

void OpeningFrames::paint_sparkles(eng::Image& out, int index) const {
  for (int i = 0; i < SPARKLE_COUNT; ++i) {
    const Sparkle s = sparkle(i, index);
    if (s.alpha <= 0.0) continue;
    const int ax = static_cast<int>(std::floor(s.x / PIXEL)), ay = static_cast<int>(std::floor(s.y / PIXEL));
    if (s.big) {
      for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        paint_art_pixel(out, ax + dx, ay + dy, s.colour, s.alpha);
      }
      const Rgb heart = {mix(s.colour.r, 255, 0.6), mix(s.colour.g, 255, 0.6), mix(s.colour.b, 255, 0.6)};
      paint_art_pixel(out, ax, ay, heart, s.alpha);  // a paler middle
    } else {
      paint_art_pixel(out, ax, ay, s.colour, s.alpha);
    }
  }
}

// Blends one art pixel over what is there; off the picture it paints nothing.
void OpeningFrames::paint_art_pixel(eng::Image& out, int ax, int ay, Rgb colour, double alpha) {
  if (ax < 0 || ay < 0 || ax >= ART_WIDTH || ay >= ART_HEIGHT) return;
  for (int y = ay * PIXEL; y < (ay + 1) * PIXEL; ++y) {
    uint8_t* p = out.data().data() + (static_cast<size_t>(y) * WIDTH + static_cast<size_t>(ax * PIXEL)) * 4;
    for (int x = 0; x < PIXEL; ++x, p += 4) {
      p[0] = mix(p[0], colour.r, alpha);
      p[1] = mix(p[1], colour.g, alpha);
      p[2] = mix(p[2], colour.b, alpha);
    }
  }
}

}  // namespace video
