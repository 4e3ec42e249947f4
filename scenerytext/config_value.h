// ConfigValue: one keyword's value as read from a configuration file, with the
// flag telling whether the keyword's line was there.
#pragma once

#include <string_view>

#include "short_text.h"

namespace scenery {

struct ConfigValue {
  ShortText value;
  bool given = false;  // the keyword's line was read; a default leaves it false
  bool cut = false;    // that line was longer than 255 characters: the value lost its end
};

// The line a program writes after a file's fatal error when the file's name
// from the configuration cannot be used; empty when the name can be used.
// A cut name leads elsewhere than the user wrote, and the system would end a
// name at a NUL, so neither is ever opened.
inline std::string_view FileNameFault(const ConfigValue& name) {
  if (name.cut) {
    return "The line of this file name in the CFG file is longer than 255 characters and was "
           "cut.";
  }
  if (name.value.view().find('\0') != std::string_view::npos) {
    return "This file name in the CFG file holds a NUL character (code 0), which no file name "
           "can hold.";
  }
  return {};
}

}  // namespace scenery
