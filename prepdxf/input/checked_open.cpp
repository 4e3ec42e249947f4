#include "input/checked_open.h"

#include <cpl_conv.h>
#include <gdal_priv.h>

#include <algorithm>

#include "input/compressed_extract.h"
#include "input/dxf_encoding.h"
#include "input/dxf_precheck.h"
#include "input/gdal_session.h"
#include "input/input_check.h"

namespace prepdxf {

namespace {

GDALDatasetUniquePtr OpenAllowed(const std::string& path) {
  // The GML driver writes a .gfs file beside what it reads unless told not to;
  // the option goes to that driver alone, as the others would warn of it.
  static const char* const kGmlOnly[] = {"GML", nullptr};
  if (GDALIdentifyDriverEx(path.c_str(), GDAL_OF_VECTOR, kGmlOnly, nullptr) != nullptr) {
    static const char* const kNoGfs[] = {"WRITE_GFS=NO", nullptr};
    GDALDatasetUniquePtr dataset(GDALDataset::FromHandle(
        GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, kGmlOnly, kNoGfs, nullptr)));
    if (dataset) return dataset;
  }
  return OpenDrawing(path);
}

}  // namespace

GDALDatasetUniquePtr OpenCheckedDrawing(const std::string& path, std::uint64_t maxEntities,
                                        std::string& problem, DxfFacts& facts) {
  problem.clear();
  facts = DxfFacts{};
  if (!CheckInputPath(path, problem)) return nullptr;
  problem = CompressionProblem(path);
  if (!problem.empty()) return nullptr;
  const std::string name = GdalNameOf(path);
  if (name != path) return OpenAllowed(name);
  // Asked of the DXF driver alone: another driver may claim the file first
  // and give up, and then the DXF driver reads it.
  static const char* const kDxfOnly[] = {"DXF", nullptr};
  const bool dxf = GDALIdentifyDriverEx(path.c_str(), GDAL_OF_VECTOR, kDxfOnly, nullptr) != nullptr;
  if (dxf) {
    DxfLimits limits;
    limits.maxEntities = maxEntities;
    limits.maxPerInsert = std::max<std::uint64_t>(maxEntities / 20, 1);
    problem = CheckDxfText(path, limits, facts);
    if (!problem.empty()) return nullptr;
  }
  // GDAL would go by $DWGCODEPAGE whatever the version says.
  const std::string encoding(dxf ? TextEncodingOf(facts) : std::string_view());
  CPLSetConfigOption("DXF_ENCODING", dxf ? encoding.c_str() : nullptr);
  if (dxf) facts.splines.DecodeLayers(encoding);
  GDALDatasetUniquePtr dataset = OpenAllowed(path);
  if (dataset == nullptr && facts.binary) {
    problem = "it is a binary DXF, which cannot be read; save it as an ASCII (text) DXF instead";
  }
  return dataset;
}

GDALDatasetUniquePtr ReopenCheckedDrawing(const std::string& path) {
  return OpenAllowed(GdalNameOf(path));
}

}  // namespace prepdxf
