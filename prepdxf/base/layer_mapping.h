// One --layer NAME=KEY[:KIND]: the source layer, the layer written instead,
// and the kind forced on its shapes.
#pragma once

#include <string>
#include <string_view>

#include "base/shape_kind.h"
#include "short_text.h"

namespace prepdxf {

struct LayerMapping {
  // Source layer, exactly as the drawing names it or as the listing shows it.
  std::string name;
  scenery::ShortText key;  // layer written instead
  ForcedKind kind = ForcedKind::ByKey;
  // `name` with its \U+XXXX and \xHH read as the characters and bytes they show.
  std::string decodedName;

  bool Takes(std::string_view layer) const { return layer == name || layer == decodedName; }
};

}  // namespace prepdxf
