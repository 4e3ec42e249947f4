// Running one feature emitter on a small drawing: the block it writes to an
// output file and the console line it prints.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "console.h"
#include "drawing_entities.h"
#include "dxf_reader.h"
#include "emitters.h"
#include "layer_job.h"
#include "layer_table.h"
#include "output_file.h"
#include "test_support.h"

namespace emitter_test {

using namespace testing_support;
using runvane::LayerJob;
using runvane::OutputSyntax;

// The pass values every job of these tests shares: texts that differ from
// one another, so that a field in the wrong place shows.
inline LayerJob PassJob(OutputSyntax syntax) {
  LayerJob job;
  job.syntax = syntax;
  job.inputFileName = "drawing.dxf";
  job.refPoint = "N46:12:30 E7:19:45";
  job.scale = "2";
  job.height = "482";
  job.rotation = "15";
  return job;
}

// The job of `layer` as the layer table fills it when the configuration
// gives no value; each test sets the values it needs.
inline LayerJob TableJob(runvane::Layer layer, OutputSyntax syntax) {
  return runvane::FillLayerJob(layer, runvane::ConfigSettings{}, PassJob(syntax));
}

struct EmitResult {
  std::string output;   // the bytes of the output file
  std::string console;  // stdout, plain text
};

// Runs `emitter` with `job` on the drawing in `dir` and returns what it
// wrote; with `once`, from the run's one read of the drawing, which is gone
// by then where the system lets an open file be removed, so that no job
// reads it again.
inline EmitResult EmitOn(void (*emitter)(const LayerJob&), LayerJob job, const ScratchDir& dir,
                         bool once) {
  scenery::DxfReader dxf;
  EXPECT_TRUE(dxf.Open(dir.File("drawing.dxf")));
  scenery::OutputFile out;
  EXPECT_TRUE(out.Create(dir.File("out.txt")));
  job.dxfFile = &dxf;
  job.outFile = &out;
  std::optional<scenery::DrawingEntities> entities;
  if (once) {
    entities.emplace(dxf, dir.File("out.txt"));
    for (scenery::EntityKind kind : {scenery::EntityKind::Polyline, scenery::EntityKind::Line}) {
      entities->Request(kind, job.layerKey, job.coordinates, job.coordinateUse);
    }
    job.entities = &*entities;
    std::error_code ignored;
    std::filesystem::remove(dir.File("drawing.dxf"), ignored);
  }
  testing::internal::CaptureStdout();
  emitter(job);
  scenery::console::Flush();
  EmitResult result;
  result.console = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(out.Close());
  result.output = ReadBytes(dir.File("out.txt"));
  return result;
}

// Writes `drawing`, runs `emitter` on it with `job` and returns what it
// wrote; the block replayed from the run's one read must be the same.
inline EmitResult RunEmitter(void (*emitter)(const LayerJob&), LayerJob job,
                             const std::string& drawing) {
  ScratchDir dir;
  WriteBytes(dir.File("drawing.dxf"), drawing);
  EmitResult scanned = EmitOn(emitter, job, dir, false);
  const EmitResult replayed = EmitOn(emitter, job, dir, true);
  EXPECT_EQ(replayed.output, scanned.output) << "replayed from the one read";
  EXPECT_EQ(replayed.console, scanned.console) << "replayed from the one read";
  return scanned;
}

inline std::string Block(std::initializer_list<std::string_view> lines) {
  return Lines(lines);
}

inline const char* SyntaxName(OutputSyntax syntax) {
  switch (syntax) {
    case OutputSyntax::Scasm:
      return "SCASM";
    case OutputSyntax::SceneryMaker:
      return "Scenery Maker";
    case OutputSyntax::BglComp:
      return "BglComp";
  }
  return "?";
}

// Runs every case of a golden table in all three syntaxes and compares the
// block and the console line; `jobFor(case, syntax)` builds the case's job.
template <typename Case, typename JobFor>
void ExpectEverySyntax(const std::vector<Case>& cases, void (*emitter)(const LayerJob&),
                       JobFor jobFor) {
  for (const Case& c : cases) {
    const std::pair<OutputSyntax, const std::string*> expected[] = {
        {OutputSyntax::Scasm, &c.scasm},
        {OutputSyntax::SceneryMaker, &c.sceneryMaker},
        {OutputSyntax::BglComp, &c.bglComp}};
    for (const auto& [syntax, block] : expected) {
      SCOPED_TRACE(std::string(c.name) + " in " + SyntaxName(syntax));
      EmitResult result = RunEmitter(emitter, jobFor(c, syntax), c.drawing);
      EXPECT_EQ(result.output, *block);
      EXPECT_EQ(result.console, c.console);
    }
  }
}

}  // namespace emitter_test
