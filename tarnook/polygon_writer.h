// PolygonWriter: the polylines of one feature group as numbered polygons of
// the Airport file, with their layer number and texture or colour, written
// into an output file, or counted in an OutputSize by the same lines.
#pragma once

#include <cstdint>
#include <string_view>

#include "dxf_reader.h"
#include "number_column.h"
#include "text_helpers.h"

namespace tarnook {

inline constexpr std::uint16_t kLastPolygonNumber = 99;

// How a group's polygons are marked: a texture that is present, even empty,
// is written in place of the colour.
struct PolygonStyle {
  bool texturePresent = false;
  std::string_view texture;
  std::string_view colour;
  std::string_view layerNumber;
};

template <typename Out>
class PolygonWriter final : public scenery::PolylineSink {
 public:
  // `polygonNumber` runs on from one group into the next.
  PolygonWriter(Out& out, std::uint16_t& polygonNumber, const PolygonStyle& style)
      : out_(out), polygonNumber_(polygonNumber), style_(style) {}

  // The header stands as soon as the key has matched, before any vertex.
  void OnPolylineSelected() override {
    open_ = true;
    out_.Line();
    out_.Line("Polygone ", scenery::IntToText(polygonNumber_));
    out_.Line("-Layer = ", style_.layerNumber);
    if (style_.texturePresent) {
      out_.Line("-Texture = ", style_.texture);
    } else {
      out_.Line("-Couleur = ", style_.colour);
    }
    ++polygonNumber_;
  }

  void OnPolylineBegin() override {}

  void OnVertex(double x, double y) override {
    OnWholeVertex(scenery::RoundCoordinate(x), scenery::RoundCoordinate(y));
  }

  void OnWholeVertex(std::int32_t x, std::int32_t y) override {
    out_.Line("-point = ", scenery::PlainWhole{vertexNumber_}, " ", scenery::PlainWhole{x}, " ",
              scenery::PlainWhole{y});
    if (vertexNumber_ < kMaxVertexNumber) ++vertexNumber_;
  }

  // Also raised when the drawing ends inside the polyline: the block stays as
  // written and the numbering limit still applies.
  void OnPolylineEnd() override {
    open_ = false;
    vertexNumber_ = 1;
    if (polygonNumber_ > kLastPolygonNumber) {
      out_.Line();
      out_.Line();
      out_.Line(";>>>>>>>>>>>>>>>>>> TRUNCATING SEQUENCE AND STARTING BACK AT 1");
      polygonNumber_ = 1;
    }
  }

  // A drawing that ends before the first VERTEX of a selected polyline
  // leaves its header written but the polyline not ended.
  void FinishScan() {
    if (open_) OnPolylineEnd();
  }

 private:
  static constexpr std::int32_t kMaxVertexNumber = 2147483647;

  Out& out_;
  std::uint16_t& polygonNumber_;
  PolygonStyle style_;
  bool open_ = false;
  // Counted wider than the polygon number, so a huge polygon never repeats a
  // point number.
  std::int32_t vertexNumber_ = 1;
};

}  // namespace tarnook
