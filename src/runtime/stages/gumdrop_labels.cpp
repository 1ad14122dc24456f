/*
 * Looks up prompt texts in two constant tables by exact key; a key without a row gives an empty
 * optional rather than an empty string, and the views handed out point at string literals, so they
 * stay valid for the whole run.
 */
#include "src/runtime/stages/gumdrop_labels.hpp"

namespace noralune::gumdrop_labels {
namespace {

struct Label {
  std::string_view key;
  std::string_view text;
};
constexpr Label ITEMS[] = {
    {"weight", "2 birim şeker"}, {"battery", "şeker pili"}, {"moon", "mavi hilal"}, {"gear", "nane dişlisi"}};
constexpr Label ACTIONS[] = {
    {"pickup", "Al"},
    {"pan", "Kefeye bırak"},
    {"chest", "Sandığı aç"},
    {"switch", "Ray yönünü çevir"},
    {"battery_socket", "Pili tak / asansörü çağır"},
    {"mirror", "Aynayı çevir"},
    {"shape", "Hilali tak"},
    {"vine", "Suyu dök"},
    {"valve", "Sulama kolunu değiştir"},
    {"tap", "Musluğu aç/kapat"},
    {"sluice", "Su seviyesini değiştir"},
    {"sluice_gate", "Anahtarla aç"},
    {"gear_socket", "Dişliyi tak"},
    {"recall_tram", "Vagonu çağır"},
};

// The array reference carries the row count N, so tables of different lengths share this search;
// the first matching row wins.
template <size_t N>
std::optional<std::string_view> find(const Label (&table)[N], std::string_view key) {
  for (const Label& row : table) {
    if (row.key == key) return row.text;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> item(std::string_view id) { return find(ITEMS, id); }
std::optional<std::string_view> action(std::string_view kind) { return find(ACTIONS, kind); }

}  // namespace noralune::gumdrop_labels
