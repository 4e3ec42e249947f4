// StrokeBlock: the shape shared by the blocks of the LINE-entity features
// (dotted lines, marking lines, taxiways, roads). The header goes out at the
// first selected stroke and the closing after the last, so a drawing without
// one leaves only the section title.
#pragma once

#include <cstdint>
#include <string_view>

#include "dxf_reader.h"
#include "layer_job.h"
#include "number_column.h"
#include "short_text.h"

namespace runvane {

class StrokeBlock : public scenery::SegmentSink {
 public:
  // The Scenery Maker closing names the block's two labels.
  StrokeBlock(const LayerJob& job, std::string_view smLineLabel, std::string_view smObjectLabel);

  // Takes the entities of the job's key, closes the block and writes the
  // "Processed:" line with the job's report words.
  void Run();

  void OnSegment(double x1, double y1, double x2, double y2) final;

 protected:
  virtual void WriteHeader() = 0;
  // `n` is the stroke's running number in the block, from 1.
  virtual void WriteStroke(double x1, double y1, double x2, double y2,
                           const scenery::NumberColumn& n) = 0;

  // The BglComp header down to its ":d2" label, the same for every stroke block.
  void WriteBglCompHeaderStart();
  std::uint64_t Strokes() const { return strokes_; }

  const LayerJob& job_;
  scenery::OutputFile& out_;

 private:
  void WriteClosing();

  std::string_view smLineLabel_;
  std::string_view smObjectLabel_;
  std::uint64_t strokes_ = 0;  // wider than 16 bits: numbers never repeat
};

}  // namespace runvane
