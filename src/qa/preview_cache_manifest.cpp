/*
 * Turns the JSON text of a mesh manifest into a list of keys with their places. load reads the
 * text under a byte limit and hands it to parse, which fails as a whole only when the top level or
 * its instances object has the wrong shape. Below that, keys and places are checked one by one, so
 * a bad item costs only itself. Two running limits, on keys and on places over the whole file,
 * bound the result.
 */
#include "src/qa/preview_cache_manifest.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"

namespace noralune {

namespace {

constexpr const char* TAG = "[CONTENT] preview mesh cache: ";

double number_or_zero(const nlohmann::json& doc, const char* name) {
  auto it = doc.find(name);
  if (it == doc.end() || !it->is_number()) return 0;
  const double v = it->get<double>();
  return std::isfinite(v) ? v : 0;
}

bool read_place(const nlohmann::json& item, PreviewCacheManifest::Place& out) {
  if (!item.is_array() || item.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i) {
    if (!item[i].is_number()) return false;
    const double v = item[i].get<double>();
    // The reach is compared as a double, before the narrowing to float, and the bound itself
    // passes: 10.0 is kept, 10.5 is refused.
    if (!std::isfinite(v) || std::abs(v) > PreviewCacheManifest::MAX_REACH) return false;
    out[i] = static_cast<float>(v);
  }
  return true;
}

}  // namespace

bool PreviewCacheManifest::is_safe_key(std::string_view key) {
  if (key.empty()) return false;
  for (char c : key) {
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return key.find("..") == std::string_view::npos;
}

eng::Result<PreviewCacheManifest> PreviewCacheManifest::parse(std::string_view text) {
  // With exceptions turned off, malformed text comes back as a discarded value and takes the error
  // return below.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return eng::make_error("not a JSON object");
  auto instances = doc.find("instances");
  if (instances == doc.end() || !instances->is_object()) return eng::make_error("no \"instances\" object");
  PreviewCacheManifest m;
  m.total_unique_meshes = number_or_zero(doc, "total_unique_meshes");
  m.total_instances = number_or_zero(doc, "total_instances");
  size_t kept = 0;
  for (const auto& [key, places] : instances->items()) {
    if (m.entries.size() >= MAX_KEYS || kept >= MAX_INSTANCES) {
      eng::print_line(std::string(TAG) + "more than " + std::to_string(MAX_KEYS) + " keys or " + std::to_string(MAX_INSTANCES) +
                      " places; the rest are skipped");
      break;
    }
    if (!is_safe_key(key)) {
      eng::print_line(std::string(TAG) + "the key '" + key + "' cannot name a file in the cache folder; skipped");
      continue;
    }
    if (!places.is_array()) {
      eng::print_line(std::string(TAG) + "the places of '" + key + "' are not a list; skipped");
      continue;
    }
    Entry e{key, {}};
    size_t bad = 0;
    for (const nlohmann::json& item : places) {
      Place p{};
      // Once the file-wide limit is reached, the places left in this key are only counted as bad;
      // the check at the top of the loop then ends the walk at the next key.
      if (kept >= MAX_INSTANCES || !read_place(item, p)) {
        ++bad;
        continue;
      }
      e.places.push_back(p);
      ++kept;
    }
    if (bad > 0) {
      eng::print_line(std::string(TAG) + std::to_string(bad) + " places of '" + key +
                      "' are not three numbers within reach (or past the place limit); skipped");
    }
    // A key whose places were all refused still gets an entry, with an empty list.
    m.entries.push_back(std::move(e));
  }
  return m;
}

eng::Result<PreviewCacheManifest> PreviewCacheManifest::load(const eng::Files& files, std::string_view path) {
  auto text = files.read_file(path, MAX_BYTES);
  if (!text) return eng::make_error(text.error());
  return parse(*text);
}

}  // namespace noralune
