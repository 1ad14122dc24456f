/*
 * Copies a level so that changes to the copy's shops or authored dictionaries don't reach the
 * source.
 */
#include "src/classic/level_data.hpp"

#include <unordered_map>

namespace noralune {

LevelData LevelData::duplicate() const {
  LevelData copy = *this;
  // Keyed by the source's record addresses, which stay valid because the source still owns them.
  std::unordered_map<const ShopRecord*, std::shared_ptr<ShopRecord>> mapped;
  for (auto& shop : copy.shops) {
    auto fresh = std::make_shared<ShopRecord>(*shop);
    mapped.emplace(shop.get(), fresh);
    shop = std::move(fresh);
  }
  for (DecorItem& item : copy.decor) {
    if (!item.shop) continue;
    auto it = mapped.find(item.shop.get());
    // A shop missing from `shops` gets a separate copy per decor item.
    item.shop = it != mapped.end() ? it->second : std::make_shared<ShopRecord>(*item.shop);
  }
  for (EnemySpec& e : copy.enemies) {
    e.editor_behavior = e.editor_behavior.duplicate(true);
    if (e.editor_record) e.editor_record = e.editor_record->duplicate(true);
  }
  copy.extra_records = extra_records.duplicate(true);
  copy.extra = extra.duplicate(true);
  return copy;
}

}  // namespace noralune
