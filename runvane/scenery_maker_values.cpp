/*
 * Turns configured texts into the forms Scenery Maker statements take: a bitmap name split at its
 * dot into two quoted words, and a percentage scaled to 16 bits.
 */
#include "scenery_maker_values.h"

#include "text_helpers.h"

namespace runvane {

scenery::ShortText TextureArgs(std::string_view fileName) {
  return scenery::Concat("\"", scenery::ExtractWord(fileName, 1, '.'), "\", \"",
                         scenery::ExtractWord(fileName, 2, '.'), "\"");
}

std::uint16_t BrightnessValue(std::string_view text) {
  std::uint32_t v = static_cast<std::uint16_t>(scenery::TextToInt(text));
  // 32-bit signed arithmetic that wraps, done on the unsigned pattern.
  std::int32_t p = static_cast<std::int32_t>(v * 65536u);
  // Scales by 65536 / 100: 50 gives 3276800 / 100 = 32768, and 75 gives 49152.
  std::int32_t q = p / 100;
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(q) & 0xFFFFu);
}

scenery::ShortText BrightnessText(const LayerJob& job) {
  return scenery::IntToText(BrightnessValue(job.brightness));
}

}  // namespace runvane
