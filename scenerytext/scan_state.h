// ScanState: the steps of ScanPolylines or ScanLineEntities for one request,
// taken one line at a time as the single read hands the lines out, with the
// events written as records into the request's spool stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "coordinate_number.h"
#include "entity_records.h"
#include "entity_scan.h"
#include "entity_spool.h"
#include "line_reader.h"
#include "line_window.h"

namespace scenery {

class ScanState {
 public:
  enum class Mode : std::uint8_t {
    SearchName,    // every line may be the next entity's name line
    SearchVertex,  // a selected polyline's first VERTEX line is still to come
    Wait,          // passes `skip` lines, then examines the next one
    Done,
  };

  ScanState(const EntityRequest& request, std::size_t stream);

  Mode mode = Mode::SearchName;
  std::uint32_t skip = 0;

  EntityKind Kind() const { return request_.kind; }
  // Looking for the next entity's name line, with nothing of an entity
  // pending: as a scan that starts here.
  bool BetweenEntities() const { return mode == Mode::SearchName; }

  // The line searched for in this mode stands here.
  void FoundName() { Expect(3, Action::Key); }
  // The key line of an entity whose name line this searching scan found.
  void FoundKeyLine(std::string_view line, EntitySpool& spool) { TakeKey(line, spool); }
  void FoundVertex(EntitySpool& spool);
  // The line a waiting scan examines; `lines` has just read it.
  void Examine(std::string_view line, EntitySpool& spool, LineReader& lines) {
    Take(line, spool, lines, nullptr);
  }
  // Reads on alone through the window's lines while it waits; the window's
  // position is where it stopped.
  void ReadOn(WindowLines& window, EntitySpool& spool, LineReader& lines);
  // The drawing ended, or could not be read on.
  void AtEnd(EntitySpool& spool);
  void ReadFailed(EntitySpool& spool);

 private:
  enum class Action : std::uint8_t { Key, Coordinate, LineEnd, SeqendTest };
  struct Step {
    std::uint8_t skip;
    Action action;
  };
  // After the key line of a selected LINE: X1, Y1, X2 and Y2 at their lines,
  // and the three lines to the next entity, the last of which ends it.
  static constexpr Step kLineSteps[] = {{1, Action::Coordinate},
                                        {1, Action::Coordinate},
                                        {3, Action::Coordinate},
                                        {1, Action::Coordinate},
                                        {2, Action::LineEnd}};
  // From a VERTEX line: X, Y, and the line after the vertex.
  static constexpr Step kVertexSteps[] = {
      {5, Action::Coordinate}, {1, Action::Coordinate}, {3, Action::SeqendTest}};

  void Expect(std::uint32_t lines, Action action) {
    mode = Mode::Wait;
    skip = lines;
    action_ = action;
  }
  void StartSteps(const Step* steps, char tag, int coordinates);
  void TakeKey(std::string_view line, EntitySpool& spool);
  void NextStep();
  // Examines the line; a line taken from `window` is read by `lines` only
  // when its number is wanted.
  void Take(std::string_view line, EntitySpool& spool, LineReader& lines, WindowLines* window);
  void ReadCoordinate(std::string_view line, EntitySpool& spool, LineReader& lines,
                      WindowLines* window);
  void FinishSegment(EntitySpool& spool);
  void TestSeqend(std::string_view line, EntitySpool& spool);
  // Whole vertices, or a whole selected LINE, from the window's lines at
  // once when they are in it and their numbers plain and fitting; false,
  // with the window as it was, for the steps to take the next line by line.
  bool TakeWholeVertices(WindowLines& window, EntitySpool& spool);
  bool TakeWholeLine(WindowLines& window, EntitySpool& spool);
  void PutCoordinates(EntitySpool& spool, const coordinate_detail::ShortPlain* numbers,
                      const std::int32_t* wholes, int count);
  void Put(EntitySpool& spool, char tag) { spool.Append(stream_, &tag, 1); }
  void Stop(EntitySpool& spool, const char* record, std::size_t size);

  EntityRequest request_;
  std::size_t stream_;
  bool whole_;  // the records keep whole numbers
  char vertexTag_;
  char segmentTag_;
  Action action_ = Action::Key;
  const Step* steps_ = nullptr;  // of the entity being read, or null
  std::uint8_t step_ = 0;
  record::CoordinateRecord pending_;  // the vertex or segment being read
};

}  // namespace scenery
