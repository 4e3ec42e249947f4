// ConfigValue: one keyword's value as read from a configuration file, with the
// flag telling whether the keyword's line was there.
#pragma once

#include "short_text.h"

namespace scenery {

struct ConfigValue {
  ShortText value;
  bool given = false;  // the keyword's line was read; a default leaves it false
};

}  // namespace scenery
