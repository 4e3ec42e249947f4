#include "drawing_entities.h"

#include "entity_records.h"

namespace scenery {

DrawingEntities::DrawingEntities(DxfReader& drawing, std::string_view spoolBeside)
    : drawing_(drawing), spoolBeside_(spoolBeside) {}

DrawingEntities::~DrawingEntities() = default;

std::size_t DrawingEntities::Request(EntityKind kind, std::string_view layerKey,
                                     CoordinateRange limits) {
  EntityRequest request;
  request.kind = kind;
  request.layerKey = layerKey;
  request.limits = limits;
  requests_.push_back(request);
  return requests_.size() - 1;
}

EntitySpool& DrawingEntities::Spool() {
  if (!spool_) {
    spool_ = std::make_unique<EntitySpool>(spoolBeside_, requests_.size());
    ScanEntitiesOnce(drawing_, requests_, *spool_);
  }
  return *spool_;
}

void DrawingEntities::ReplayPolylines(std::size_t request, PolylineSink& sink) {
  scenery::ReplayPolylines(Spool(), request, drawing_.FileName(), sink);
}

void DrawingEntities::ReplaySegments(std::size_t request, SegmentSink& sink) {
  scenery::ReplaySegments(Spool(), request, drawing_.FileName(), sink);
}

}  // namespace scenery
