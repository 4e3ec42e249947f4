/*
 * Writes a drawing as DXF groups, each a line with the code and a line with the value. Calls must
 * follow the order of the file: WriteStart, then lines and whole polylines (BeginPolyline, the
 * vertices, EndPolyline), then WriteEnd. Nothing here checks that order.
 */
#include "output/r12_writer.h"

#include "base/coordinate_text.h"
#include "base/output_mark.h"

namespace prepdxf {

void R12Writer::Group(std::string_view code, std::string_view value) {
  out_.Line(code);
  out_.Line(value);
}

void R12Writer::EntityStart(std::string_view name, std::string_view layer) {
  Group("  0", name);
  // Vertices and SEQEND take a handle too: a polyline of 3 points uses five, 0x100 to 0x104 when
  // it comes first.
  Group("  5", HandleText(nextHandle_++));
  Group("  8", layer);
}

// The codes of x, y and z of one point: " 10", " 20", " 30" or " 11", ...
void R12Writer::Coordinates(std::string_view firstCode, const Point& point) {
  // Only the middle digit changes: " 11" keeps its last 1 and gives " 11", " 21" and " 31".
  char code[] = {' ', '1', firstCode.back(), '\0'};
  Group(code, CoordinateText(point.x));
  code[1] = '2';
  Group(code, CoordinateText(point.y));
  code[1] = '3';
  Group(code, CoordinateText(point.z));
}

void R12Writer::WriteStart() {
  // The mark must come first, as CheckOutTarget looks for it only in the first bytes of the file.
  Group(kMarkCode, kMarkText);
  Group("  0", "SECTION");
  Group("  2", "HEADER");
  Group("  9", "$ACADVER");
  Group("  1", "AC1009");
  Group("  9", "$HANDLING");
  Group(" 70", "     1");
  Group("  0", "ENDSEC");
  Group("  0", "SECTION");
  Group("  2", "ENTITIES");
}

void R12Writer::WriteLineEntity(std::string_view layer, const Point& from, const Point& to) {
  EntityStart("LINE", layer);
  Coordinates(" 10", from);
  Coordinates(" 11", to);
}

void R12Writer::BeginPolyline(std::string_view layer) {
  EntityStart("POLYLINE", layer);
  // 66 announces that vertices follow; the point after it is a dummy the format asks for.
  Group(" 66", "     1");
  Coordinates(" 10", Point{});
  Group(" 70", "     1");  // closed
}

void R12Writer::WriteVertex(std::string_view layer, const Point& point) {
  EntityStart("VERTEX", layer);
  Coordinates(" 10", point);
}

void R12Writer::EndPolyline(std::string_view layer) {
  EntityStart("SEQEND", layer);
}

void R12Writer::WriteEnd() {
  Group("  0", "ENDSEC");
  Group("  0", "EOF");
}

}  // namespace prepdxf
