// BlockCount: from the group pairs of a DXF text, how many entities GDAL
// makes when it inserts every block where it is used (an insert of a block
// gives all of the block's entities, rows times columns over, blocks in
// blocks multiplying), and how deep the blocks are nested.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace prepdxf {

class BlockCount {
 public:
  // One group pair; true at the EOF marker.
  bool Take(int code, std::string_view value);
  // Empty when the inserted drawing stays within the limits, else the problem.
  // GDAL makes all entities of one insert at once and holds them in memory,
  // hence the tighter limit per insert in the drawing.
  std::string Check(std::uint64_t maxEntities, std::uint64_t maxPerInsert, int maxNesting);
  // After Check: the deepest chain of blocks that an insert in the drawing uses.
  int Deepest() const { return deepest_; }

 private:
  enum class Section { Other, Blocks, Entities };
  enum class Entity { None, BlockHeader, Insert, Other };
  struct Block {
    std::string name;
    double entities = 0;                              // its own, inserts not counted
    std::unordered_map<std::string, double> inserts;  // block name, times inserted
    int state = 0;                                    // 0 not counted, 1 being counted, 2 counted
    double inserted = 0;                              // its entities with its inserts inserted
    int levels = 0;  // itself and the deepest chain of blocks in it
  };

  void EndEntity();
  bool Count(Block& block, int depth, int maxNesting, std::string& problem);
  Block* Named(const std::string& name);

  Section section_ = Section::Other;
  bool sectionNamePending_ = false;
  Entity entity_ = Entity::None;
  bool inBlock_ = false;
  std::string insertName_;
  double insertColumns_ = 1;
  double insertRows_ = 1;
  std::vector<Block> blocks_;
  std::unordered_map<std::string, std::size_t> byName_;
  double topEntities_ = 0;
  int deepest_ = 0;
  struct TopInsert {
    double times = 0;
    double largest = 0;  // rows times columns of the largest one
  };
  std::unordered_map<std::string, TopInsert> topInserts_;
};

}  // namespace prepdxf
