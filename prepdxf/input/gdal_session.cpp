#include "input/gdal_session.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_api.h>

#include <charconv>

#include "base/console_report.h"
#include "console.h"
#include "input/driver_allow_list.h"
#include "input/fit_point_splines.h"
#include "input/gdal_message_text.h"
#include "input/osm_configuration.h"
#include "message_text.h"
#include "text_helpers.h"

namespace prepdxf {

namespace {

constexpr unsigned long kShownWarnings = 10;
constexpr std::string_view kUnclosedRing = "Non closed ring detected.";
// The map reader's advice when its fast index of nodes gives up.
constexpr std::string_view kNodeIndexSetting = "OSM_USE_CUSTOM_INDEXING";

void CPL_STDCALL CollectMessage(CPLErr level, CPLErrorNum, const char* message) {
  auto* messages = static_cast<GdalMessages*>(CPLGetErrorHandlerUserData());
  if (messages == nullptr || level == CE_None || level == CE_Debug) return;
  messages->Take(level == CE_Failure || level == CE_Fatal, message != nullptr ? message : "");
}

}  // namespace

void StartGdal(double arcStep) {
  char step[32];
  auto result = std::to_chars(step, step + sizeof step - 1, arcStep);
  *result.ptr = '\0';
  CPLSetConfigOption("OGR_ARC_STEPSIZE", step);
  CPLSetConfigOption("DXF_INLINE_BLOCKS", "TRUE");
  // Entity by entity, so that a hatch or a text inside a block keeps its kind.
  CPLSetConfigOption("DXF_MERGE_BLOCK_GEOMETRIES", "FALSE");
  // The entities that inserting blocks makes are counted before GDAL reads.
  CPLSetConfigOption("DXF_FEATURE_LIMIT_PER_BLOCK", "-1");
  InstallOsmConfiguration();
  GDALAllRegister();
  ShutGdalNetwork();
}

void SetArcMaxGap(double gap) {
  char text[32] = "0";
  if (gap > 0) {
    auto result = std::to_chars(text, text + sizeof text - 1, gap);
    *result.ptr = '\0';
  }
  CPLSetConfigOption("OGR_ARC_MAX_GAP", text);
}

void StopGdal() {
  RemoveOsmConfiguration();
  GDALDestroyDriverManager();
  OGRCleanupAll();
  CPLCleanupTLS();
}

GdalMessages::GdalMessages() {
  CPLPushErrorHandlerEx(CollectMessage, this);
}

GdalMessages::~GdalMessages() {
  CPLPopErrorHandler();
}

void GdalMessages::Take(bool failure, std::string_view message) {
  // Said of every ring GDAL is given open, also of the faces it builds open
  // and closes at once; the walk counts the rings that reach it open.
  if (!failure && message.starts_with(kUnclosedRing)) return;
  if (splines_ != nullptr) {
    if (failure && splines_->Covers(GdalErrorLine(message))) return;
    std::string_view block = GdalMissingBlock(message);
    if (!failure && !block.empty() && splines_->InBlock(block)) return;
  }
  if (failure) {
    if (message.find(kNodeIndexSetting) != std::string_view::npos) nodeIndexFailed_ = true;
    if (failures_++ == 0) firstFailure_ = UserMessage(message);
    return;
  }
  if (warnings_++ < kShownWarnings)
    ReportWarning(scenery::MessageText("GDAL: ", UserMessage(message)));
}

void GdalMessages::Clear() {
  failures_ = 0;
  warnings_ = 0;
  nodeIndexFailed_ = false;
  firstFailure_.clear();
}

void UsePlainNodeIndex() {
  CPLSetConfigOption(std::string(kNodeIndexSetting).c_str(), "NO");
}

GDALDatasetUniquePtr OpenDrawing(const std::string& path) {
  return GDALDatasetUniquePtr(GDALDataset::FromHandle(GDALOpenEx(
      path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, AllowedDrivers(), nullptr, nullptr)));
}

}  // namespace prepdxf
