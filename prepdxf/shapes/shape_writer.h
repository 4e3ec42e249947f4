// The sink of a conversion's walk: scales each shape to metres and writes it
// as the kind its layer is read as: a closed ring as an area or as its
// segments (the closing one too), an open line as segments or not at all;
// points that round alike are written once, and a shape a translator could
// not write on its layer not at all. Skipped kinds are counted. With --join,
// open lines wait until the drawing is read and are joined per source layer
// first.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxf_reader.h"
#include "output/r12_writer.h"
#include "shapes/drawing_walk.h"
#include "shapes/layer_tally.h"

namespace prepdxf {

using SkipCounts = std::array<std::uint64_t, static_cast<std::size_t>(SkipKind::Count)>;

class ShapeWriter : public DrawingSink {
 public:
  // `scale`: metres per drawing unit.
  ShapeWriter(R12Writer& writer, LayerTally& layers, SkipCounts& skipped, bool join, double scale)
      : writer_(writer), layers_(layers), skipped_(skipped), join_(join), scale_(scale) {}

  void OnArea(std::string_view layer, std::span<const Point> ring, bool hole) override;
  void OnOpenLine(std::string_view layer, std::span<const Point> line) override;
  void OnSkipped(std::string_view layer, SkipKind kind) override;
  void OnUnclosedRing(std::string_view) override { ++unclosedRings_; }
  // Joins and writes the lines kept back for --join.
  void Finish();

  std::uint64_t HolesWrittenAsAreas() const { return holes_; }
  // Pieces lost because their points round alike: segments of lines, and
  // rings left with fewer than three corners.
  std::uint64_t Collapsed() const { return collapsed_; }
  // Every point seen so far lies within ±180 in x and ±90 in y.
  bool AllWithinDegrees() const { return seenPoints_ && !beyondDegrees_; }
  // Outlines given without their closing point.
  std::uint64_t UnclosedRings() const { return unclosedRings_; }

 private:
  // Points in metres; a ring does not repeat its first point.
  void Area(std::string_view sourceLayer, std::vector<Point> ring, bool hole);
  void Line(std::string_view sourceLayer, std::vector<Point> line);
  void Note(const std::vector<Point>& points);
  void WriteLine(std::string_view sourceLayer, std::vector<Point> line);
  void WriteSegments(OutputLayer& output, const std::vector<Point>& points, bool closing);
  // Whether the translators that read `kind` entities on the layer can write
  // every point; counts the shape on the layer when they cannot.
  bool WithinTranslators(OutputLayer& output, const std::vector<Point>& points,
                         scenery::EntityKind kind);
  void Skip(SkipKind kind, std::uint64_t count = 1) {
    skipped_[static_cast<std::size_t>(kind)] += count;
  }

  R12Writer& writer_;
  LayerTally& layers_;
  SkipCounts& skipped_;
  bool join_;
  double scale_;
  std::uint64_t holes_ = 0;
  std::uint64_t unclosedRings_ = 0;
  std::uint64_t collapsed_ = 0;
  bool seenPoints_ = false;
  bool beyondDegrees_ = false;
  std::vector<std::string> joinOrder_;
  std::unordered_map<std::string, std::vector<std::vector<Point>>> joinLines_;
};

}  // namespace prepdxf
