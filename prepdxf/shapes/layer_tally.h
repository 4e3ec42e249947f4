// The layers a conversion meets: each source layer's output layer (mapped,
// kept or rewritten), and the areas and lines written per output layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/layer_mapping.h"
#include "short_text.h"

namespace prepdxf {

struct OutputLayer {
  scenery::ShortText name;
  // As OUT spells it: characters beyond ASCII as \U+XXXX.
  std::string dxfName;
  // The source layer that first came to it, as --layer would name it.
  std::string source;
  std::uint64_t areas = 0;
  std::uint64_t lines = 0;
  // Shapes left out because a translator that reads them there could not
  // write their coordinates: as areas, and as lines.
  std::uint64_t areasBeyondTranslators = 0;
  std::uint64_t linesBeyondTranslators = 0;
};

class LayerTally {
 public:
  explicit LayerTally(const std::vector<LayerMapping>& mappings);

  // The output layer of a source layer; the first time a name must be
  // rewritten to be read back safely, a warning says so.
  OutputLayer& For(std::string_view sourceLayer);

  // The kind its mapping forces on a source layer's shapes.
  ForcedKind KindFor(std::string_view sourceLayer) const;

  const std::vector<OutputLayer>& Layers() const { return layers_; }
  // Mappings whose NAME never turned up in the drawing.
  std::vector<const LayerMapping*> UnusedMappings() const;

 private:
  std::size_t OutputIndex(const scenery::ShortText& name, std::string_view source);

  const std::vector<LayerMapping>& mappings_;
  std::vector<bool> mappingUsed_;
  std::unordered_map<std::string, std::size_t> bySource_;
  std::unordered_map<std::string, std::size_t> byOutput_;
  std::vector<OutputLayer> layers_;
  std::string lastSource_;
  std::size_t lastIndex_ = 0;
  bool haveLast_ = false;
};

}  // namespace prepdxf
