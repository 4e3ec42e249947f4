// make_map_extract OUT.osm.pbf AERODROMES NODES [SEED]: a synthetic map
// extract of a continent's airports in the OSM PBF format, for timing how
// prepdxf handles many aerodromes. Each aerodrome is mapped as real ones are:
// as an area (a closed way or a multipolygon relation) or as a node, with a
// runway line (some in two ways sharing their ref, some without a width), taxiway
// lines, an apron, holding positions and service roads; the town's streets
// around it fill the extract to NODES nodes. The same seed gives the same
// bytes.
#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Tags = std::vector<std::pair<std::string, std::string>>;

// A node has no id field: its id is its position in the extract's list plus one. Ways and
// relations are numbered the same way.
struct Node {
  std::int64_t lat = 0;  // 1e-7 degrees
  std::int64_t lon = 0;
  Tags tags;
};

// The refs are node ids in drawing order; a closed way has the same id first and last.
struct Way {
  std::vector<std::int64_t> refs;
  Tags tags;
};

struct Relation {
  std::vector<std::int64_t> ways;  // members, role "outer"
  Tags tags;
};

// Protocol buffer pieces.
void Varint(std::string& out, std::uint64_t value) {
  // Seven bits go out at a time, lowest first, and the high bit says that more follow: 300 becomes
  // the bytes AC 02. Zero skips the loop and still gives one byte.
  while (value >= 0x80) {
    out.push_back(static_cast<char>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

// Folds the sign into the lowest bit so that small negative steps stay short: 0, -1, 1, -2 become
// 0, 1, 2, 3. The right shift by 63 gives all ones for a negative value and zero otherwise.
std::uint64_t ZigZag(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// The low three bits hold the wire type and the rest the field number. Field 1 with wire type 2 is
// the single byte 0A; field 16 needs two bytes, 82 01.
void Key(std::string& out, int field, int wire) {
  Varint(out, static_cast<std::uint64_t>(field << 3 | wire));
}

// Wire type 2, a length and then the payload. Strings, nested messages and packed number lists
// share this form, so nested messages are built first and wrapped afterwards.
void Bytes(std::string& out, int field, const std::string& payload) {
  Key(out, field, 2);
  Varint(out, payload.size());
  out += payload;
}

// Wire type 0, a plain varint. Signed deltas do not pass through here; they go through ZigZag into
// packed lists.
void Number(std::string& out, int field, std::uint64_t value) {
  Key(out, field, 0);
  Varint(out, value);
}

// Gives each distinct text of one block a number, so that repeated keys and values are stored
// once. A block needs its own table, since the indexes have no meaning outside it.
class StringTable {
 public:
  // Takes index 0 for the empty text, because 0 ends a node's tags in the dense node list and must
  // not stand for a real key.
  StringTable() { Index(""); }
  std::uint64_t Index(const std::string& text) {
    // A new text gets the number of strings held so far, which is the position push_back then
    // gives it. A known text keeps its old index.
    auto [found, added] = indexes_.try_emplace(text, strings_.size());
    if (added) strings_.push_back(text);
    return found->second;
  }
  // Has to be called after the last Index of a block, or the strings added later would be absent
  // from the file.
  std::string Message() const {
    std::string table;
    for (const std::string& text : strings_) Bytes(table, 1, text);
    std::string message;
    Bytes(message, 1, table);
    return message;
  }

 private:
  std::unordered_map<std::string, std::uint64_t> indexes_;
  std::vector<std::string> strings_;
};

// Writes one framed unit of the format: the length of the header, the header with the type and the
// blob's size, then the blob with the compressed message.
bool WriteBlob(std::FILE* out, const char* type, const std::string& message) {
  // compressBound gives the worst case, so the output fits; compress2 then sets size to the bytes
  // used, and the string is cut to that.
  uLongf size = compressBound(message.size());
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(message.data()), message.size(), 6) != Z_OK) {
    return false;
  }
  packed.resize(size);
  std::string blob;
  // The uncompressed size goes along so that a reader can allocate its output before inflating.
  Number(blob, 2, message.size());
  Bytes(blob, 3, packed);
  std::string header;
  Bytes(header, 1, type);
  Number(header, 3, blob.size());
  // The format wants this length with the highest byte first, whatever the byte order of the
  // machine.
  const unsigned char length[4] = {static_cast<unsigned char>(header.size() >> 24),
                                   static_cast<unsigned char>(header.size() >> 16),
                                   static_cast<unsigned char>(header.size() >> 8),
                                   static_cast<unsigned char>(header.size())};
  return std::fwrite(length, 1, 4, out) == 4 &&
         std::fwrite(header.data(), 1, header.size(), out) == header.size() &&
         std::fwrite(blob.data(), 1, blob.size(), out) == blob.size();
}

// Elements per block: 20000 nodes make blocks of 8000, 8000 and 4000.
constexpr std::size_t kPerBlock = 8000;

// Gathers the whole extract in memory and writes it at the end. AddAerodrome is called once per
// aerodrome and appends to the three lists, whose positions fix the ids; nothing may be removed or
// reordered afterwards, or refs would point at other elements.
class Extract {
 public:
  explicit Extract(unsigned seed) : random_(seed) {}

  // The budget covers the airport's own nodes and the town's. The airport comes first and is not
  // cut short, so it goes over a budget smaller than itself. Adding or moving a random draw
  // changes everything generated after it.
  void AddAerodrome(std::size_t number, std::size_t nodeBudget) {
    std::uniform_real_distribution<double> latitude(-55, 65);
    std::uniform_real_distribution<double> longitude(-180, 180);
    std::uniform_real_distribution<double> unit(0, 1);
    // The range stays clear of the poles, where the cosine used in Place would approach zero.
    latitude_ = latitude(random_);
    longitude_ = longitude(random_);
    const std::size_t nodesBefore = nodes_.size();
    const double length = 500 + 3000 * unit(random_);
    // Half a turn is enough, since a runway lies the same way in both directions.
    const double heading = 3.14159265358979 * unit(random_);
    const double ux = std::sin(heading);
    const double uy = std::cos(heading);
    // Positive s runs along the heading and positive t to its right. With heading 0, s points
    // north and t points east.
    auto along = [&](double s, double t) {  // metres along and across the runway
      return Place(s * ux + t * uy, s * uy - t * ux);
    };
    Tags aerodrome = {{"aeroway", "aerodrome"}, {"name", "Field " + std::to_string(number)}};
    if (unit(random_) < 0.7) aerodrome.emplace_back("icao", Code(number, 4));
    // Multiplying by 7 makes the letters differ from the icao code's: number 1 gives "AAAB" there
    // and "AAH" here.
    if (unit(random_) < 0.5) aerodrome.emplace_back("iata", Code(number * 7, 3));
    // One draw decides both the mapping and the unit of the elevation: the values below 0.05 that
    // get feet are also mapped as closed ways. About 60 in 100 become ways, 10 relations and 30
    // nodes.
    const double kind = unit(random_);
    if (unit(random_) < 0.8) {
      aerodrome.emplace_back("ele", kind < 0.05 ? "1410 ft" : std::to_string(number % 2500));
    }
    const double half = length / 2 + 200;
    const std::vector<std::int64_t> fence = {along(-half, -400), along(half, -400),
                                             along(half, 400), along(-half, 400)};
    if (kind < 0.6) {
      AddWay(Closed(fence), aerodrome);
    } else if (kind < 0.7) {
      // The outline itself carries no tags here; they sit on the relation. AddWay has just
      // appended it, so the way count is its id.
      AddWay(Closed(fence), {});
      relations_.push_back(Relation{{static_cast<std::int64_t>(ways_.size())}, aerodrome});
      relations_.back().tags.emplace_back("type", "multipolygon");
    } else {
      // The fence nodes stay in the extract without a way. Ids start at 1, hence the minus one to
      // reach the list position.
      const std::int64_t centre = along(0, 0);
      nodes_[static_cast<std::size_t>(centre - 1)].tags = aerodrome;
    }
    // Turns the heading into a runway number: a quarter turn gives 9, plus 1 is 10, and the ref
    // becomes "10/28". The shortened pi can push the quotient up to 18 just below half a turn,
    // which the remainder brings back to 0.
    const std::string ref = std::to_string(static_cast<int>(heading * 18 / 3.14159) % 18 + 1);
    Tags runway = {{"aeroway", "runway"}, {"ref", ref + "/" + std::to_string(std::stoi(ref) + 18)}};
    // Half the runways get no width, and the others are split evenly between metres and feet.
    if (unit(random_) < 0.5) runway.emplace_back("width", unit(random_) < 0.5 ? "45" : "150 ft");
    // The two halves share the middle node, so they join exactly.
    if (unit(random_) < 0.3) {
      const std::int64_t middle = along(0, 0);
      AddWay({along(-length / 2, 0), middle}, runway);
      AddWay({middle, along(length / 2, 0)}, runway);
    } else {
      AddWay({along(-length / 2, 0), along(length / 2, 0)}, runway);
    }
    for (int taxiway = 0; taxiway < 3; ++taxiway) {
      // The three taxiways start a third of the runway apart: a 1500 m runway has them at -750,
      // -250 and 250. Each leaves the runway line, runs parallel 150 m to the side and comes back.
      const double from = -length / 2 + taxiway * length / 3;
      AddWay({along(from, 0), along(from + 50, 150), along(from + length / 3, 150),
              along(from + length / 3 + 50, 0)},
             {{"aeroway", "taxiway"}});
    }
    AddWay(Closed({along(-100, 200), along(100, 200), along(100, 350), along(-100, 350)}),
           {{"aeroway", "apron"}});
    // Placed 60 m in from each runway end and 120 m to the side, as tagged nodes that belong to no
    // way.
    for (double s : {-length / 2 + 60, length / 2 - 60}) {
      nodes_[static_cast<std::size_t>(along(s, 120) - 1)].tags = {{"aeroway", "holding_position"}};
    }
    // Starts at the apron's edge and crosses the fence line, which lies at 400 m; the next road
    // runs outside the fence.
    AddWay({along(0, 350), along(0, 420), along(200, 600)}, {{"highway", "service"}});
    AddWay({along(-half, 450), along(0, 450), along(half, 450)}, {{"highway", "service"}});
    // The town around it, 2 to 8 km away, to the node budget.
    std::uniform_real_distribution<double> away(2000, 8000);
    // A street takes ten nodes, so one is added only while ten still fit. With a budget of 75 and
    // 30 nodes used, four streets bring it to 70 and five lone nodes fill the rest.
    while (nodes_.size() - nodesBefore + 10 <= nodeBudget) {
      const double r = away(random_);
      const double a = 6.2831853 * unit(random_);
      std::vector<std::int64_t> street;
      for (int i = 0; i < 10; ++i)
        street.push_back(Place(r * std::cos(a) + 40 * i, r * std::sin(a)));
      AddWay(street, {{"highway", unit(random_) < 0.3 ? "service" : "residential"}});
    }
    while (nodes_.size() - nodesBefore < nodeBudget) Place(0, 0);
  }

  // Returns false when the file cannot be opened, a block fails or closing fails. After a failed
  // block the loops stop, and the file is still closed.
  bool Write(const char* path) {
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr) return false;
    std::string header;
    // The features a reader must support to read the file; the dense form is what NodeBlock
    // writes.
    Bytes(header, 4, "OsmSchema-V0.6");
    Bytes(header, 4, "DenseNodes");
    Bytes(header, 16, "make_map_extract");
    bool written = WriteBlob(out, "OSMHeader", header);
    // Nodes go before ways and ways before relations, so a reader meets elements before the ones
    // that refer to them. An empty list writes no block.
    for (std::size_t first = 0; written && first < nodes_.size(); first += kPerBlock) {
      written = WriteBlob(out, "OSMData", NodeBlock(first));
    }
    for (std::size_t first = 0; written && first < ways_.size(); first += kPerBlock) {
      written = WriteBlob(out, "OSMData", WayBlock(first));
    }
    for (std::size_t first = 0; written && first < relations_.size(); first += kPerBlock) {
      written = WriteBlob(out, "OSMData", RelationBlock(first));
    }
    return std::fclose(out) == 0 && written;
  }

  std::size_t Nodes() const { return nodes_.size(); }
  std::size_t Ways() const { return ways_.size(); }
  std::size_t Relations() const { return relations_.size(); }

 private:
  // A node at east, north metres from the aerodrome's centre; its id.
  std::int64_t Place(double east, double north) {
    constexpr double kMetresPerDegree = 111320;
    const double lat = latitude_ + north / kMetresPerDegree;
    // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees, 1000 m east is
    // about 0.018 degrees instead of 0.009.
    double lon = longitude_ + east / (kMetresPerDegree * std::cos(latitude_ * 3.14159265 / 180));
    // Wraps across the 180th meridian, so 180.02 becomes -179.98.
    if (lon >= 180) lon -= 360;
    if (lon < -180) lon += 360;
    // Stored in steps of 1e-7 degrees, the format's default granularity, so the blocks need not
    // state one.
    nodes_.push_back(Node{std::llround(lat * 1e7), std::llround(lon * 1e7), {}});
    return static_cast<std::int64_t>(nodes_.size());
  }

  // Repeats the first id instead of placing a second node there, which is what makes the way an
  // area. The list must not be empty.
  static std::vector<std::int64_t> Closed(std::vector<std::int64_t> refs) {
    refs.push_back(refs.front());
    return refs;
  }

  void AddWay(std::vector<std::int64_t> refs, Tags tags) {
    ways_.push_back(Way{std::move(refs), std::move(tags)});
  }

  // Letters from a number, as many as `length`.
  static std::string Code(std::size_t number, int length) {
    std::string code(static_cast<std::size_t>(length), 'A');
    for (int i = length - 1; i >= 0; --i) {
      // Writes the number in base 26 from the right, so 27 with four letters is "AABB". Higher
      // digits are dropped, so three-letter codes repeat after 17576 aerodromes.
      code[static_cast<std::size_t>(i)] = static_cast<char>('A' + number % 26);
      number /= 26;
    }
    return code;
  }

  // Keys and values go into two parallel lists, where the nth key belongs to the nth value.
  // Without tags both fields are left out.
  static void TagPairs(std::string& out, int keysField, int valsField, const Tags& tags,
                       StringTable& strings) {
    if (tags.empty()) return;
    std::string keys;
    std::string vals;
    for (const auto& [key, value] : tags) {
      Varint(keys, strings.Index(key));
      Varint(vals, strings.Index(value));
    }
    Bytes(out, keysField, keys);
    Bytes(out, valsField, vals);
  }

  // Stores the nodes as columns of differences from the previous node. The last values start at
  // zero in each block, so blocks decode independently: the second begins with id step 8001 and
  // goes on with 1.
  std::string NodeBlock(std::size_t first) const {
    StringTable strings;
    std::string ids;
    std::string lats;
    std::string lons;
    std::string keysVals;
    std::int64_t lastId = 0;
    std::int64_t lastLat = 0;
    std::int64_t lastLon = 0;
    const std::size_t end = std::min(nodes_.size(), first + kPerBlock);
    for (std::size_t i = first; i < end; ++i) {
      const auto id = static_cast<std::int64_t>(i + 1);
      Varint(ids, ZigZag(id - lastId));
      Varint(lats, ZigZag(nodes_[i].lat - lastLat));
      Varint(lons, ZigZag(nodes_[i].lon - lastLon));
      lastId = id;
      lastLat = nodes_[i].lat;
      lastLon = nodes_[i].lon;
      for (const auto& [key, value] : nodes_[i].tags) {
        Varint(keysVals, strings.Index(key));
        Varint(keysVals, strings.Index(value));
      }
      // Ends this node's tags. An untagged node still needs its 0, or the following tags would
      // slide to the wrong node.
      Varint(keysVals, 0);
    }
    std::string dense;
    Bytes(dense, 1, ids);
    Bytes(dense, 8, lats);
    Bytes(dense, 9, lons);
    Bytes(dense, 10, keysVals);
    std::string group;
    Bytes(group, 2, dense);
    // The table is taken after the loop has indexed the tags, yet it stands first in the block.
    std::string block = strings.Message();
    Bytes(block, 2, group);
    return block;
  }

  std::string WayBlock(std::size_t first) const {
    StringTable strings;
    std::string group;
    const std::size_t end = std::min(ways_.size(), first + kPerBlock);
    for (std::size_t i = first; i < end; ++i) {
      std::string way;
      Number(way, 1, i + 1);
      TagPairs(way, 2, 3, ways_[i].tags, strings);
      std::string refs;
      // Starts anew for each way, unlike the running values of the nodes. A closed way 5, 6, 7, 8,
      // 5 is stored as 5, 1, 1, 1, -3.
      std::int64_t last = 0;
      for (std::int64_t ref : ways_[i].refs) {
        Varint(refs, ZigZag(ref - last));
        last = ref;
      }
      Bytes(way, 8, refs);
      Bytes(group, 3, way);
    }
    std::string block = strings.Message();
    Bytes(block, 2, group);
    return block;
  }

  std::string RelationBlock(std::size_t first) const {
    StringTable strings;
    std::string group;
    const std::size_t end = std::min(relations_.size(), first + kPerBlock);
    for (std::size_t i = first; i < end; ++i) {
      const Relation& relation = relations_[i];
      std::string message;
      Number(message, 1, i + 1);
      TagPairs(message, 2, 3, relation.tags, strings);
      std::string roles;
      std::string members;
      std::string types;
      std::int64_t last = 0;
      // The three lists run in step, one entry per member; their lengths must match.
      for (std::int64_t way : relation.ways) {
        Varint(roles, strings.Index("outer"));
        Varint(members, ZigZag(way - last));
        last = way;
        // Member type 1 is a way; 0 would be a node and 2 a relation.
        Varint(types, 1);
      }
      Bytes(message, 8, roles);
      Bytes(message, 9, members);
      Bytes(message, 10, types);
      Bytes(group, 4, message);
    }
    std::string block = strings.Message();
    Bytes(block, 2, group);
    return block;
  }

  std::mt19937_64 random_;
  double latitude_ = 0;
  double longitude_ = 0;
  std::vector<Node> nodes_;
  std::vector<Way> ways_;
  std::vector<Relation> relations_;
};

// Zero is refused, which also keeps main's division by the aerodrome count defined.
bool ParseCount(const char* text, unsigned long long& value) {
  const char* end = text + std::char_traits<char>::length(text);
  return std::from_chars(text, end, value).ec == std::errc() && value > 0;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long aerodromes = 0;
  unsigned long long nodes = 0;
  unsigned long long seed = 22;
  if ((argc != 4 && argc != 5) || !ParseCount(argv[2], aerodromes) || !ParseCount(argv[3], nodes) ||
      (argc == 5 && !ParseCount(argv[4], seed))) {
    std::fputs("usage: make_map_extract OUT.osm.pbf AERODROMES NODES [SEED]\n", stderr);
    return 2;
  }
  Extract extract(static_cast<unsigned>(seed));
  for (unsigned long long i = 0; i < aerodromes; ++i) {
    // Spreads the remainder over the first aerodromes: 100 nodes for 3 of them are 34, 33 and 33.
    extract.AddAerodrome(i, nodes / aerodromes + (i < nodes % aerodromes ? 1 : 0));
  }
  if (!extract.Write(argv[1])) {
    std::perror(argv[1]);
    return 1;
  }
  std::printf("%zu nodes, %zu ways, %zu relations, %llu aerodromes\n", extract.Nodes(),
              extract.Ways(), extract.Relations(), aerodromes);
  return 0;
}
