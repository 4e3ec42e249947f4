// make_layer_drawing OUT.dxf LAYERS: a DXF text of one LINE on each of LAYERS
// layers ("L0", "L1", ...), for timing how prepdxf handles many layers.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  unsigned long layers = 0;
  if (argc != 3 ||
      std::from_chars(argv[2], argv[2] + std::char_traits<char>::length(argv[2]), layers).ec !=
          std::errc()) {
    std::fputs("usage: make_layer_drawing OUT.dxf LAYERS\n", stderr);
    return 2;
  }
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::fputs("  0\nSECTION\n  2\nENTITIES\n", out);
  for (unsigned long i = 0; i < layers; ++i) {
    std::fprintf(out, "  0\nLINE\n  8\nL%lu\n 10\n%lu\n 20\n0\n 11\n%lu\n 21\n1\n", i, i, i);
  }
  std::fputs("  0\nENDSEC\n  0\nEOF\n", out);
  return std::fclose(out) == 0 ? 0 : 1;
}
