// ExportPolygons: the polylines of one feature group written into the Airport
// file as numbered polygons with their layer number and texture or colour.
#include "polygon_export.h"

#include "airport_files.h"
#include "airport_messages.h"
#include "message_text.h"
#include "number_column.h"
#include "polygon_groups.h"
#include "text_helpers.h"

namespace tarnook {

namespace {

using scenery::IntToText;

constexpr std::int32_t kMaxVertexNumber = 2147483647;

class PolygonWriter : public scenery::PolylineSink {
 public:
  PolygonWriter(AirportExport& run, bool texturePresent, std::string_view texture,
                std::string_view colour, std::string_view layerNumber)
      : run_(run),
        texturePresent_(texturePresent),
        texture_(texture),
        colour_(colour),
        layerNumber_(layerNumber) {}

  // The header stands as soon as the key has matched, before any vertex.
  void OnPolylineSelected() override {
    open_ = true;
    scenery::OutputFile& out = run_.airport;
    out.Line();
    out.Line("Polygone ", IntToText(run_.polygonNumber));
    out.Line("-Layer = ", layerNumber_);
    if (texturePresent_) {
      out.Line("-Texture = ", texture_);
    } else {
      out.Line("-Couleur = ", colour_);
    }
    ++run_.polygonNumber;
  }

  void OnPolylineBegin() override {}

  void OnVertex(double x, double y) override {
    OnWholeVertex(scenery::RoundCoordinate(x), scenery::RoundCoordinate(y));
  }

  void OnWholeVertex(std::int32_t x, std::int32_t y) override {
    run_.airport.Line("-point = ", scenery::PlainWhole{vertexNumber_}, " ", scenery::PlainWhole{x},
                      " ", scenery::PlainWhole{y});
    if (vertexNumber_ < kMaxVertexNumber) ++vertexNumber_;
  }

  // Also raised when the drawing ends inside the polyline: the block stays as
  // written and the numbering limit still applies.
  void OnPolylineEnd() override {
    open_ = false;
    vertexNumber_ = 1;
    if (run_.polygonNumber > kLastPolygonNumber) {
      scenery::OutputFile& out = run_.airport;
      out.Line();
      out.Line();
      out.Line(";>>>>>>>>>>>>>>>>>> TRUNCATING SEQUENCE AND STARTING BACK AT 1");
      run_.polygonNumber = 1;
    }
  }

  // A drawing that ends before the first VERTEX of a selected polyline
  // leaves its header written but the polyline not ended.
  void FinishScan() {
    if (open_) OnPolylineEnd();
  }

 private:
  AirportExport& run_;
  bool open_ = false;
  bool texturePresent_;
  std::string_view texture_;
  std::string_view colour_;
  std::string_view layerNumber_;
  // Counted wider than the polygon number, so a huge polygon never repeats a
  // point number.
  std::int32_t vertexNumber_ = 1;
};

}  // namespace

void ExportPolygons(AirportExport& run, bool texturePresent, std::string_view texture,
                    std::string_view layerKey, std::string_view colour,
                    std::string_view layerNumber) {
  PolygonWriter writer(run, texturePresent, texture, colour, layerNumber);
  if (run.entities == nullptr || !run.entities->ReplayPolylines(layerKey, kAirportCoordinates,
                                                                writer, kAirportCoordinateUse)) {
    if (!scenery::RewindDxf(run.dxf)) {
      AirportFatalError("006", scenery::MessageText(kCannotOpenInput, run.inputName));
    }
    run.dxf.LimitCoordinates(kAirportCoordinates);
    scenery::ScanPolylines(run.dxf, layerKey, writer);
  }
  writer.FinishScan();
}

}  // namespace tarnook
