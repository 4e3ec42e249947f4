// Fuzz target: the bytes as the drawing of a whole runvane run with a fixed,
// sane configuration (every layer, every syntax, the drawing also copied in
// as the SCASM header and the Scenery Maker footer), the output written to an
// in-memory file; every pass once from the run's one read of the drawing and
// once with each job reading the drawing again, which must write the same
// bytes and end alike.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config.h"
#include "console_messages.h"
#include "drawing_entities.h"
#include "drawing_input.h"
#include "dxf_reader.h"
#include "file_errors.h"
#include "framing.h"
#include "layer_table.h"
#include "mem_file.h"
#include "output_file.h"
#include "reference_point.h"
#include "untraced.h"

namespace {

using runvane::ConfigSettings;
using runvane::OutputSyntax;

struct Pass {
  OutputSyntax syntax;
  std::string_view kindWord;
  const runvane::PassLayerOrder* layerOrder;
  // Null where the syntax takes no header and footer files.
  runvane::ConfigValue ConfigSettings::*header;
  runvane::ConfigValue ConfigSettings::*footer;
};

constexpr Pass kPasses[] = {
    {OutputSyntax::Scasm, "SCASM", &runvane::kScasmLayerOrder, &ConfigSettings::header,
     &ConfigSettings::footer},
    {OutputSyntax::SceneryMaker, "SM", &runvane::kScasmLayerOrder, &ConfigSettings::smHeader,
     &ConfigSettings::smFooter},
    {OutputSyntax::BglComp, "BGLCOMP", &runvane::kBglCompLayerOrder, nullptr, nullptr},
};

fuzzing::MemFile* drawing = nullptr;
fuzzing::MemFile* output = nullptr;
fuzzing::MemFile* frame = nullptr;  // the header or footer that is not the drawing
ConfigSettings* settings = nullptr;

void Configure() {
  settings = new ConfigSettings;
  const std::string input(drawing->Path());
  const std::string out(output->Path());
  const std::string fixed(frame->Path());
  const std::string lines[] = {"INPUT " + input,
                               "OUTPUT " + out,
                               "SMOUTPUT " + out,
                               "BGLCOMPOUTPUT " + out,
                               "HEADER " + input,
                               "FOOTER " + fixed,
                               "SMHEADER " + fixed,
                               "SMFOOTER " + input,
                               "DEGLAT 46",
                               "MINLAT 12",
                               "SECLAT 30.5",
                               "DEGLON 7",
                               "MINLON 19",
                               "SECLON 45.2",
                               "WEST",
                               "HEIGHT 482",
                               "SCALE 1",
                               "ROTATION 12",
                               "APRCOLOR 3",
                               "APRTEXT CONCRETE.BMP",
                               "APRBRIGHTNESS 80",
                               "APR2COLOR 1",
                               "APR2BRIGHTNESS 50",
                               "SURCOLOR 2",
                               "SURTEXT GRASS.BMP",
                               "SURFACEBRIGHTNESS 70",
                               "TLDOTS 5",
                               "NLDOTS 8",
                               "TAXIBRIGHTNESS 60",
                               "NIGHTLINESCOLOR 15",
                               "NITELINESBRIGHTNESS 90",
                               "LINCOLOR 4",
                               "LINEBRIGHTNESS 40",
                               "TAXYCOLOR 2",
                               "TAXYWIDTH 20",
                               "ROADCOLOR 1",
                               "ROADWIDTH 10",
                               "ROADTEXTURE ASPHALT.BMP"};
  for (const std::string& line : lines) runvane::ApplyConfigurationLine(line, *settings);
  runvane::CheckConfiguration(*settings, "fuzz.cfg");
}

// Every line of the output ends in CR LF, and no CR or LF stands elsewhere.
FUZZ_UNTRACED void CheckLineEnds(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool badCr = text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n');
    bool badLf = text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
    if (badCr || badLf) {
      std::fprintf(stderr, "fuzz check failed: a stray line end at byte %zu\n", i);
      std::abort();
    }
  }
}

// What one pass wrote and how it ended.
struct PassResult {
  std::string text;
  std::string ending;
  friend bool operator==(const PassResult&, const PassResult&) = default;
};

FUZZ_UNTRACED std::string Ending(const scenery::CoordinateError& error) {
  return std::string(error.kind == scenery::CoordinateError::Kind::InvalidNumber ? "invalid "
                                                                                 : "range ") +
         std::to_string(error.lineNumber) + " " + std::string(error.text.view()) + " " +
         std::string(error.fileName.view());
}

// The jobs replay the run's one read of the drawing, or, without it, each
// reads the drawing again as the jobs did before: the model the one read
// must match.
PassResult RunPass(const Pass& pass, scenery::DxfReader& dxf, scenery::DrawingEntities* entities,
                   scenery::OutputFile& out) {
  if (!out.Create(output->Path())) std::abort();
  runvane::LayerJob passJob;
  passJob.syntax = pass.syntax;
  passJob.outFile = &out;
  passJob.dxfFile = &dxf;
  passJob.entities = entities;
  passJob.inputFileName = settings->input.value;
  passJob.refPoint = runvane::ReferencePointText(settings->degLat.value, settings->minLat.value,
                                                 settings->secLat.value, settings->degLon.value,
                                                 settings->minLon.value, settings->secLon.value,
                                                 pass.syntax, settings->west, settings->south);
  passJob.scale = settings->scale.value;
  passJob.height = settings->height.value;
  passJob.rotation = settings->rotation.value;

  PassResult result{{}, "complete"};
  try {
    // A fixed date, so that the two ways of a pass write the same banner.
    scenery::WriteBanner(out, scenery::CivilTime{1996, 3, 7, 9, 5, 0});
    if (pass.header != nullptr) {
      scenery::InsertTextFile(out, pass.kindWord, (settings->*pass.header).value,
                              scenery::InsertedFile::Header, runvane::FatalError);
    }
    for (runvane::Layer layer : *pass.layerOrder) {
      if (runvane::LayerExcluded(layer, *settings)) std::abort();
      runvane::EmitLayer(layer, runvane::FillLayerJob(layer, *settings, passJob));
    }
    if (pass.footer != nullptr) {
      scenery::InsertTextFile(out, pass.kindWord, (settings->*pass.footer).value,
                              scenery::InsertedFile::Footer, runvane::FatalError);
    }
    scenery::WriteTrailer(out, pass.kindWord, output->Path(), runvane::FatalError);
  } catch (const scenery::CoordinateError& error) {
    // The run would end here with its run-time error; what was written stays.
    result.ending = Ending(error);
    if (!out.Close()) std::abort();
  }
  result.text = output->Contents();
  CheckLineEnds(result.text);
  const bool complete = result.ending == "complete";
  if (complete && !result.text.ends_with("; ****** [ EOF - Happy landings! ] ****** \r\n")) {
    std::abort();
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SilenceStdout();
  drawing = new fuzzing::MemFile("drawing.dxf");
  output = new fuzzing::MemFile("output.txt");
  frame = new fuzzing::MemFile("frame.scm");
  frame->Fill("; the fixed frame\r\n;\tof every pass\r\n");
  Configure();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  drawing->Fill(fuzzing::DrawingFromInput(data, size));
  scenery::DxfReader dxf;
  if (!dxf.Open(settings->input.value)) std::abort();
  scenery::DrawingEntities entities(dxf, output->Path());
  for (runvane::Layer layer : runvane::kAllLayers) {
    const runvane::LayerRow& row = runvane::LayerRowOf(layer);
    entities.Request(row.entities, row.layerKey, row.Coordinates());
  }
  scenery::OutputFile out;
  for (const Pass& pass : kPasses) {
    const PassResult single = RunPass(pass, dxf, &entities, out);
    const PassResult model = RunPass(pass, dxf, nullptr, out);
    if (!(single == model)) {
      std::fprintf(stderr, "fuzz check failed: the %s pass of one read differs from its model\n",
                   std::string(pass.kindWord).c_str());
      std::abort();
    }
  }
  return 0;
}
