// Telling the user that a drawing is not in the fixed R12 layout the reader
// counts: a warning for a binary or later-version drawing as soon as it is
// opened, and the advice that follows an unreadable number that is an entity
// name, the mark of entities with more groups than the layout has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "short_text.h"

namespace scenery {

inline constexpr std::string_view kConvertAdvice =
    "The drawing is not in the fixed R12 layout; convert it with prepdxf first.";

enum class DrawingKind { FixedLayoutCandidate, Binary, LaterVersion, EntityOutsideLayout };

struct DrawingLayout {
  DrawingKind kind = DrawingKind::FixedLayoutCandidate;
  ShortText version;             // $ACADVER as it stands in the file, for a later version
  ShortText entity;              // the first entity outside the layout
  std::uint64_t entityLine = 0;  // the line of its name
};

// How many entities at the start of the ENTITIES section are looked at; the
// LINE, VERTEX and LWPOLYLINE entities among them are compared with the
// layout.
inline constexpr int kEntitiesInspected = 1000;

// Looks at the start of the named drawing: the binary sentinel; $ACADVER in
// its HEADER section; then the group codes of the first entities of the
// ENTITIES section. The drawing is read as group codes and their values, so
// a name given as some other group's value counts for nothing; the sections
// between the HEADER and ENTITIES are passed over in bulk, so a large drawing
// costs no more than its start and one search for the end of each section. A
// drawing that cannot be read is left to the scans to report.
DrawingLayout InspectDrawingLayout(std::string_view drawingName);

// The warning line for a drawing of another layout; empty for a candidate.
std::string LayoutWarning(const DrawingLayout& layout, std::string_view inputName);

// Inspects the drawing named by the INPUT value and writes the warning, if
// any, as one line on stderr; the console colour stays as it was.
void WarnIfNotInFixedLayout(std::string_view inputName);

// The line after a fatal error about a missing keyword when the file given
// as the configuration is a DXF drawing; empty when it is not one.
// `inputKeyword` is the keyword that names the drawing in a configuration.
std::string DrawingAsConfigurationNote(std::string_view cfgFileName, std::string_view inputKeyword);

// Whether a text read where a number belongs begins with an entity name, in
// any case: VERTEX, SEQEND, POLYLINE, LINE, LWPOLYLINE or ENDSEC.
bool BeginsWithEntityName(std::string_view text);

}  // namespace scenery
