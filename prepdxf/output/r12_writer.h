// R12Writer: writes a minimal R12 drawing in exactly the layout the translators'
// reader counts (handle, layer, then the coordinates; nothing after them).
#pragma once

#include <string_view>

#include "base/point.h"
#include "output_file.h"

namespace prepdxf {

class R12Writer {
 public:
  explicit R12Writer(scenery::OutputFile& out) : out_(out) {}

  // prepdxf's mark, HEADER with the version, then the start of ENTITIES.
  void WriteStart();
  void WriteLineEntity(std::string_view layer, const Point& from, const Point& to);
  void BeginPolyline(std::string_view layer);
  void WriteVertex(std::string_view layer, const Point& point);
  void EndPolyline(std::string_view layer);
  // End of ENTITIES and EOF.
  void WriteEnd();

 private:
  void Group(std::string_view code, std::string_view value);
  void EntityStart(std::string_view name, std::string_view layer);
  void Coordinates(std::string_view firstCode, const Point& point);

  scenery::OutputFile& out_;
  // Low handles are left free for the tables a reading program may add.
  unsigned long long nextHandle_ = 0x100;
};

}  // namespace prepdxf
