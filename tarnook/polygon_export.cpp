/*
 * Sends one group's polylines through a PolygonWriter into the Airport file, replayed from the
 * run's stored read or, failing that, scanned from the rewound drawing.
 */
#include "polygon_export.h"

#include "airport_files.h"
#include "airport_messages.h"
#include "message_text.h"
#include "polygon_groups.h"
#include "polyline_switch.h"

namespace tarnook {

void ExportPolygons(AirportExport& run, const PolygonStyle& style, std::string_view layerKey,
                    PolylineSpan span) {
  PolygonWriter<scenery::OutputFile> writer(run.airport, run.polygonNumber, style);
  NoPolylines before;
  // With span.first at 5, polylines 0 to 4 go to the sink that writes nothing, 5 onward to the
  // writer.
  PolylineSwitch from(before, writer, span.first);
  const auto replayed = [&](auto& sink) {
    return run.entities != nullptr &&
           run.entities->ReplayPolylines(layerKey, kAirportCoordinates, sink, kAirportCoordinateUse,
                                         span.end);
  };
  if (!(span.first == 0 ? replayed(writer) : replayed(from))) {
    if (!scenery::RewindDxf(run.dxf)) {
      AirportFatalError("006", scenery::MessageText(kCannotOpenInput, run.inputName));
    }
    run.dxf.LimitCoordinates(kAirportCoordinates);
    // This scan takes no span, so a partial span relies on the replay succeeding.
    scenery::ScanPolylines(run.dxf, layerKey, writer);
  }
  writer.FinishScan();
}

}  // namespace tarnook
