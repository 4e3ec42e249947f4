// Values only the Scenery Maker syntax writes in a form of their own.
#pragma once

#include <cstdint>
#include <string_view>

#include "layer_job.h"
#include "short_text.h"

namespace runvane {

// ROAD.BMP gives "ROAD", "BMP" with the quotes.
scenery::ShortText TextureArgs(std::string_view fileName);
// A percentage on the 16-bit brightness scale (100 wraps to 0).
std::uint16_t BrightnessValue(std::string_view text);
// The job's brightness as the Intensity statement writes it: BrightnessValue
// in decimal, not padded.
scenery::ShortText BrightnessText(const LayerJob& job);

}  // namespace runvane
