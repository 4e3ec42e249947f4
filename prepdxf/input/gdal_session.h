// GDAL for one run: the reading options the conversion relies on, the drivers,
// GDAL's own messages collected instead of printed, and the clean-up at exit.
#pragma once

#include <gdal_priv.h>

#include <string>
#include <string_view>

namespace prepdxf {

class FitPointSplines;

// Sets the reading options (arc step in degrees, blocks inlined entity by
// entity) and registers the drivers; may be called again with another step.
void StartGdal(double arcStep);
// Arcs are cut so that no piece is longer than `gap` drawing units (0: no limit).
// Takes effect for drawings opened afterwards.
void SetArcMaxGap(double gap);
// Frees what GDAL holds; nothing of GDAL may be used afterwards.
void StopGdal();

// Collects GDAL's errors and warnings while it lives; warnings are shown as
// they come (the first few), errors are kept for the caller to report.
class GdalMessages {
 public:
  GdalMessages();
  ~GdalMessages();
  GdalMessages(const GdalMessages&) = delete;
  GdalMessages& operator=(const GdalMessages&) = delete;

  bool Failed() const { return failures_ > 0; }
  const std::string& FirstFailure() const { return firstFailure_; }
  // GDAL's map reader stopped at node ids its fast index cannot take:
  // negative ones, as a map editor gives the nodes it adds, or ids out of
  // order. The file reads with the plain index (UsePlainNodeIndex).
  bool NodeIndexFailed() const { return nodeIndexFailed_; }
  // Forgets what was collected, for a read started again.
  void Clear();

  // GDAL's error for a spline of these is none: prepdxf takes them itself.
  void PassOver(const FitPointSplines* splines) { splines_ = splines; }

  void Take(bool failure, std::string_view message);

 private:
  const FitPointSplines* splines_ = nullptr;
  unsigned long failures_ = 0;
  unsigned long warnings_ = 0;
  bool nodeIndexFailed_ = false;
  std::string firstFailure_;
};

// Map data opened from now on is read with GDAL's plain index of nodes,
// which takes any node ids, more slowly.
void UsePlainNodeIndex();

// Opens a vector drawing read-only with the allowed drivers only; null when
// GDAL cannot open it. The drawing is closed with its pointer.
GDALDatasetUniquePtr OpenDrawing(const std::string& path);

}  // namespace prepdxf
