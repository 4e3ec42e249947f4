// The spacing of the dots of a dotted line.
#include "dot_spacing.h"

#include <cmath>

#include "emitter_text.h"
#include "run_time_error.h"
#include "text_helpers.h"

namespace runvane {

std::int32_t DotCount(std::string_view dots, bool taxiDotsGiven, bool nightDotsGiven) {
  return (taxiDotsGiven || nightDotsGiven) ? scenery::TextToInt(dots) : 5;
}

// From (0.9, 0) to (100.7, 0) with 4 dots, the x values become 0 and 100 and the divisor 5, so the
// spacing is 20.
std::optional<double> DotSpacing(double x1, double y1, double x2, double y2,
                                 std::int32_t dotCount) {
  // In floating point, so that the largest count cannot overflow.
  const double divisor = static_cast<double>(dotCount) + 1.0;
  // Only a count of -1 ends here; a count of -3 gives a divisor of -2 and so a negative spacing.
  if (divisor == 0.0) return std::nullopt;
  x1 = std::trunc(x1);
  y1 = std::trunc(y1);
  x2 = std::trunc(x2);
  y2 = std::trunc(y2);
  double length = 0.0;
  if (y1 == y2) {
    length = std::fabs(x1 - x2);
  } else if (x1 == x2) {
    length = std::fabs(y1 - y2);
  } else {
    length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  }
  return length / divisor;
}

std::optional<double> DotStep(double x1, double y1, double x2, double y2, std::int32_t dotCount) {
  const std::optional<double> spacing = DotSpacing(x1, y1, x2, y2, dotCount);
  if (!spacing) return std::nullopt;
  // The added one keeps the step at 1 or more even for a stroke of no length; a spacing of -50
  // becomes 51.
  return std::fabs(*spacing) + 1.0;
}

// A stroke of length 39 with one dot has a step of 20.5, which Scenery Maker gets as 20 and the
// others as 21.
scenery::NumberColumn DotStepColumn(double step, OutputSyntax syntax) {
  if (syntax == OutputSyntax::SceneryMaker) return CoordinateColumn(step, 6);
  return FixedPointColumn(step, 6);
}

scenery::ShortText DotStepText(double step, OutputSyntax syntax) {
  return scenery::NumberColumnText(DotStepColumn(step, syntax));
}

void DotCountError(std::string_view layerName) {
  scenery::RunTimeError(
      scenery::kDivisionByZero,
      scenery::Concat("division by zero: the dot count of ", layerName, " is -1"));
}

}  // namespace runvane
