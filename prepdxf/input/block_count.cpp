/*
 * Counts in two stages. Take follows the sections and notes, for each block and for the drawing
 * itself, the entities and the inserts by block name; Check then looks the names up and
 * multiplies, so a block may be defined after a block that inserts it. Check comes once, after the
 * last pair, since merging double definitions changes the gathered blocks. The counts are doubles
 * because nested repeats can multiply past any integer type.
 */
#include "input/block_count.h"

#include <algorithm>
#include <charconv>

#include "base/dxf_words.h"

namespace prepdxf {

namespace {

// GDAL compares DXF names without regard to case in most places; so does the
// count, which can then only count more, never less.
std::string Upper(std::string_view text) {
  // Changes ASCII letters only. Block names and insert names both pass through here, so they meet
  // under the same key.
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// Text that is no number leaves the 1 in place, and zero or less is raised to 1, so an insert
// counts at least once.
double RepeatCount(std::string_view value) {
  long count = 1;
  std::from_chars(value.data(), value.data() + value.size(), count);
  return static_cast<double>(std::max(count, 1L));
}

std::string CountText(double count) {
  // Keeps the cast below within 64 bits, whose largest value is about 1.8e19.
  if (count >= 1e19) return "more than 10^19";
  return std::to_string(static_cast<std::uint64_t>(count));
}

}  // namespace

bool BlockCount::Take(int code, std::string_view value) {
  if (code == 0) {
    // A code 0 is the first sign that the entity before it is complete.
    EndEntity();
    if (IsDxfWord(value, "EOF")) return true;
    if (IsDxfWord(value, "SECTION")) {
      sectionNamePending_ = true;
      return false;
    }
    if (IsDxfWord(value, "ENDSEC")) {
      section_ = Section::Other;
      // A block left without its ENDBLK must not take in the entities of the next section.
      inBlock_ = false;
      return false;
    }
    if (section_ == Section::Blocks) {
      if (IsDxfWord(value, "BLOCK")) {
        blocks_.emplace_back();
        inBlock_ = true;
        entity_ = Entity::BlockHeader;
        return false;
      }
      if (IsDxfWord(value, "ENDBLK")) {
        inBlock_ = false;
        return false;
      }
      if (!inBlock_) return false;
    } else if (section_ != Section::Entities) {
      return false;
    }
    // The vertices of a polyline belong to its one entity.
    if (IsDxfWord(value, "VERTEX") || IsDxfWord(value, "SEQEND")) return false;
    (inBlock_ ? blocks_.back().entities : topEntities_) += 1;
    if (IsDxfWord(value, "INSERT")) {
      entity_ = Entity::Insert;
      // Columns and rows start at 1 because an INSERT may leave out groups 70 and 71.
      insertName_.clear();
      insertColumns_ = 1;
      insertRows_ = 1;
    } else {
      entity_ = Entity::Other;
    }
    return false;
  }
  if (code == 2) {
    if (sectionNamePending_) {
      sectionNamePending_ = false;
      section_ = IsDxfWord(value, "BLOCKS")     ? Section::Blocks
                 : IsDxfWord(value, "ENTITIES") ? Section::Entities
                                                : Section::Other;
    } else if (entity_ == Entity::BlockHeader && blocks_.back().name.empty()) {
      blocks_.back().name = Upper(value);
    } else if (entity_ == Entity::Insert) {
      insertName_ = Upper(value);
    }
  } else if (entity_ == Entity::Insert && code == 70) {
    insertColumns_ = RepeatCount(value);
  } else if (entity_ == Entity::Insert && code == 71) {
    insertRows_ = RepeatCount(value);
  }
  return false;
}

// An insert is booked only here, once its name, columns and rows are all in: 4 columns by 3 rows
// add 12. Resetting entity_ makes a second call harmless.
void BlockCount::EndEntity() {
  if (entity_ == Entity::Insert) {
    double times = insertColumns_ * insertRows_;
    if (inBlock_) {
      blocks_.back().inserts[insertName_] += times;
    } else {
      TopInsert& top = topInserts_[insertName_];
      top.times += times;
      top.largest = std::max(top.largest, times);
    }
  }
  entity_ = Entity::None;
}

BlockCount::Block* BlockCount::Named(const std::string& name) {
  auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : &blocks_[found->second];
}

// Walks depth first and keeps each block's result, so a block used in many places is worked out
// once. A block with 3 lines and a 2 by 2 insert of a block of 10 has 4 entities of its own, the
// insert being one, and gives 4 + 4 * 10 = 44.
bool BlockCount::Count(Block& block, int depth, int maxNesting, std::string& problem) {
  // Still being counted means that the walk came back to this block through its own inserts.
  if (block.state == 1) {
    problem = "block \"" + block.name + "\" is inserted within itself";
    return false;
  }
  if (block.state == 0) {
    // Tested before going down, which also bounds the recursion.
    if (depth > maxNesting) {
      problem = "blocks are nested more than " + std::to_string(maxNesting) + " deep";
      return false;
    }
    block.state = 1;
    double inserted = block.entities;
    int below = 0;
    for (const auto& [name, times] : block.inserts) {
      Block* inner = Named(name);
      if (inner == nullptr) continue;  // GDAL inserts nothing for it
      if (!Count(*inner, depth + 1, maxNesting, problem)) return false;
      inserted += times * inner->inserted;
      below = std::max(below, inner->levels);
    }
    block.inserted = inserted;
    block.levels = below + 1;
    block.state = 2;
  }
  // A block counted earlier may now be reached deeper down: at depth 3 with 2 levels of its own
  // the chain is 3 - 1 + 2 = 4 deep.
  if (depth - 1 + block.levels > maxNesting) {
    problem = "blocks are nested more than " + std::to_string(maxNesting) + " deep";
    return false;
  }
  return true;
}

std::string BlockCount::Check(std::uint64_t maxEntities, std::uint64_t maxPerInsert,
                              int maxNesting) {
  // Books an insert that is still open if the text ended without another code 0.
  EndEntity();
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    auto [at, added] = byName_.emplace(blocks_[i].name, i);
    if (added) continue;
    // A name defined twice: both definitions count.
    Block& first = blocks_[at->second];
    first.entities += blocks_[i].entities;
    for (const auto& [name, times] : blocks_[i].inserts) first.inserts[name] += times;
  }
  double total = topEntities_;
  std::string problem;
  for (const auto& [name, top] : topInserts_) {
    Block* block = Named(name);
    if (block == nullptr) continue;
    if (!Count(*block, 1, maxNesting, problem)) return problem;
    // Uses the largest single insert, not the sum: 100 inserts of a block of 60 give 60 at once
    // but add 6000 to the total.
    double once = top.largest * block->inserted;
    if (once > static_cast<double>(maxPerInsert)) {
      return "one insert of block \"" + name + "\" gives " + CountText(once) +
             " entities, which GDAL holds in memory at once: more than the limit of " +
             std::to_string(maxPerInsert) + " (a twentieth of --max-entities)";
    }
    total += top.times * block->inserted;
    deepest_ = std::max(deepest_, block->levels);
  }
  if (total > static_cast<double>(maxEntities)) {
    return "with its blocks inserted the drawing gives " + CountText(total) +
           " entities, more than the limit of " + std::to_string(maxEntities) +
           " (--max-entities N sets it)";
  }
  return {};
}

}  // namespace prepdxf
