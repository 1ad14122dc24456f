/*
 * Lays the text out afresh on every draw: draw takes the split text from lines, and both measure
 * with the face that font picks, so wrapping and alignment agree on widths. set_text queues a
 * redraw itself; the public fields are plain members and queue none when changed.
 */
#include "src/app/info_text.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/text/font.hpp"
#include "src/app/prefs.hpp"

namespace noralune {

InfoText::InfoText(std::string name) : eng::Control(std::move(name)) {
  mouse_filter = eng::MouseFilter::Ignore;
  clip_children = true;
}

void InfoText::set_text(std::string text) {
  text_ = std::move(text);
  queue_redraw();
}

// May return null when there is neither an own face nor a Prefs; lines then leaves paragraphs
// unwrapped and draw paints nothing.
std::shared_ptr<eng::Font> InfoText::font() const {
  if (face) return face;
  Prefs* prefs = Prefs::instance();
  return prefs ? prefs->font : nullptr;
}

std::vector<std::string> InfoText::lines() const {
  std::vector<std::string> out;
  auto f = font();
  size_t start = 0;
  for (;;) {
    size_t end = text_.find('\n', start);
    // Empty text still yields one empty line, and a closing line break adds one more.
    std::string paragraph = text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!wrap || !f) {
      out.push_back(paragraph);
    } else {
      std::string line;
      size_t at = 0;
      for (;;) {
        size_t space = paragraph.find(' ', at);
        std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
        std::string candidate = line.empty() ? word : line + " " + word;
        // A word wider than the control is kept whole, since an empty line never breaks before its
        // first word.
        if (!line.empty() && f->string_width(candidate, static_cast<float>(point)) > size().x) {
          out.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (space == std::string::npos) break;
        at = space + 1;
      }
      out.push_back(line);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

void InfoText::draw(eng::Canvas& canvas) {
  auto f = font();
  if (!f) return;
  std::vector<std::string> all = lines();
  float step = static_cast<float>(point + 2);
  // At height 17 and point 11 a single line has step 13, so its baseline is (17 - 13) / 2 + 11 + 1
  // = 14.
  float baseline = (size().y - step * static_cast<float>(all.size())) / 2 + static_cast<float>(point) + 1;
  eng::TextStyle style;
  style.size = static_cast<float>(point);
  style.color = ink;
  for (const std::string& line : all) {
    float w = f->string_width(line, style.size);
    float x = align == eng::HAlign::Center ? (size().x - w) / 2 : align == eng::HAlign::Right ? size().x - w : 0.0f;
    canvas.draw_text(f, {x, baseline}, line, style);
    baseline += step;
  }
}

}  // namespace noralune
