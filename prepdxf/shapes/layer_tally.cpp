/*
 * Gives each source layer an output layer and remembers the choice, so mappings and safe names are
 * worked out once per source name. Several source layers can share one output layer and thus one
 * set of counts.
 */
#include "shapes/layer_tally.h"

#include "base/console_report.h"
#include "base/dxf_names.h"
#include "base/layer_names.h"

namespace prepdxf {

// The mappings are held by reference and UnusedMappings returns pointers into them, so they must
// outlive the tally and keep their number.
LayerTally::LayerTally(const std::vector<LayerMapping>& mappings)
    : mappings_(mappings), mappingUsed_(mappings.size(), false) {}

std::size_t LayerTally::OutputIndex(const scenery::ShortText& name, std::string_view source) {
  // The size before push_back is the index the new entry will get. A name already known keeps its
  // index and its first source.
  auto [found, added] = byOutput_.try_emplace(std::string(name.view()), layers_.size());
  if (added) layers_.push_back(OutputLayer{name, DxfNameEncoded(name), std::string(source), 0, 0});
  return found->second;
}

// The reference holds only until a call adds another output layer, as the vector may then move its
// entries; the maps store indices for that reason.
OutputLayer& LayerTally::For(std::string_view sourceLayer) {
  // Entities mostly come in runs on one layer.
  if (haveLast_ && lastSource_ == sourceLayer) return layers_[lastIndex_];
  std::string source(sourceLayer);
  auto found = bySource_.find(source);
  std::size_t index = 0;
  if (found != bySource_.end()) {
    index = found->second;
  } else {
    scenery::ShortText name;
    bool mapped = false;
    for (std::size_t i = 0; i < mappings_.size(); ++i) {
      if (mappings_[i].Takes(source)) {
        name = mappings_[i].key;
        mappingUsed_[i] = true;
        mapped = true;
      }
    }
    if (!mapped) {
      name = SafeLayerName(source);
      if (name.view() != sourceLayer) {
        ReportWarning("layer \"", sourceLayer, "\" is written as \"", name,
                      "\" so that the translators cannot misread it");
      }
    }
    index = OutputIndex(name, sourceLayer);
    bySource_.emplace(source, index);
  }
  lastSource_ = std::move(source);
  lastIndex_ = index;
  haveLast_ = true;
  return layers_[index];
}

ForcedKind LayerTally::KindFor(std::string_view sourceLayer) const {
  // Mappings are the few the command line gives.
  for (const LayerMapping& mapping : mappings_) {
    if (mapping.Takes(sourceLayer)) return mapping.kind;
  }
  return ForcedKind::ByKey;
}

std::vector<const LayerMapping*> LayerTally::UnusedMappings() const {
  std::vector<const LayerMapping*> unused;
  for (std::size_t i = 0; i < mappings_.size(); ++i) {
    if (!mappingUsed_[i]) unused.push_back(&mappings_[i]);
  }
  return unused;
}

}  // namespace prepdxf
