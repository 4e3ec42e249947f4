/*
 * Collects the scans that jobs ask for, runs them all in one pass over the drawing, and serves
 * each job from the spooled result. A request's position in the list is also the number of its
 * stream in the spool, so the list must not change once the spool exists. Requests therefore come
 * first, and the first replay or selection query triggers the pass.
 */
#include "drawing_entities.h"

#include "entity_records.h"

namespace scenery {

DrawingEntities::DrawingEntities(DxfReader& drawing, std::string_view spoolBeside)
    : drawing_(drawing), spoolBeside_(spoolBeside) {}

DrawingEntities::~DrawingEntities() = default;

void DrawingEntities::Request(EntityKind kind, std::string_view layerKey, CoordinateRange limits,
                              CoordinateUse use) {
  // The spool was sized for the requests known when it was made, so a later one is dropped and its
  // replay returns false.
  if (spool_ || Find(kind, layerKey, limits, use)) return;
  EntityRequest request;
  request.kind = kind;
  request.layerKey = layerKey;
  request.limits = limits;
  request.use = use;
  requests_.push_back(request);
}

std::optional<std::size_t> DrawingEntities::Find(EntityKind kind, std::string_view layerKey,
                                                 CoordinateRange limits, CoordinateUse use) const {
  // The first match wins: with a rounding request at 0 and an otherwise equal Value request at 1,
  // a rounding job gets 0 and a Value job gets 1.
  for (std::size_t i = 0; i < requests_.size(); ++i) {
    const EntityRequest& request = requests_[i];
    // The values serve a job that rounds them as well.
    if (request.kind == kind && request.layerKey.view() == layerKey && request.limits == limits &&
        (request.use == use || request.use == CoordinateUse::Value)) {
      return i;
    }
  }
  return std::nullopt;
}

EntitySpool& DrawingEntities::Spool() {
  if (!spool_) {
    spool_ = std::make_unique<EntitySpool>(spoolBeside_, requests_.size());
    ScanEntitiesOnce(drawing_, requests_, *spool_);
  }
  return *spool_;
}

bool DrawingEntities::ReplaySegments(std::string_view layerKey, CoordinateRange limits,
                                     SegmentSink& sink, CoordinateUse use) {
  const std::optional<std::size_t> request = Find(EntityKind::Line, layerKey, limits, use);
  if (!request) return false;
  // The qualifier is needed because the member of the same name hides the namespace function.
  scenery::ReplaySegments(Spool(), *request, drawing_.FileName(), sink);
  return true;
}

std::optional<DrawingEntities::Selection> DrawingEntities::Selected(EntityKind kind,
                                                                    std::string_view layerKey,
                                                                    CoordinateRange limits,
                                                                    CoordinateUse use) {
  const std::optional<std::size_t> request = Find(kind, layerKey, limits, use);
  // Returning before Spool() keeps an unrequested scan from starting the read.
  if (!request) return std::nullopt;
  const EntitySpool& spool = Spool();
  return Selection{spool.StreamEntities(*request), spool.StreamBytes(*request)};
}

}  // namespace scenery
