// The pieces of a written CFG: output names, the file names runvane would
// misread, and the elevation texts HEIGHT takes: numbers of metres (feet
// converted) an aerodrome can be at, written as the CFG's numbers are.
#include "output/cfg_writer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(CfgWriter, OutputsAreNamedAfterTheDrawing) {
  EXPECT_EQ(prepdxf::OutputName("airport.dxf", ".sca"), "airport.sca");
  EXPECT_EQ(prepdxf::OutputName("work/ab.c.dxf", ".sm"), "work/ab.c.sm");
  EXPECT_EQ(prepdxf::OutputName("plain", ".bgc"), "plain.bgc");
}

TEST(CfgWriter, NamesRunvaneWouldMisreadAreRefused) {
  EXPECT_EQ(prepdxf::CfgNamesProblem("airport.dxf"), "");
  EXPECT_EQ(prepdxf::CfgNamesProblem("x/y z.dxf"), "");
  for (const std::string& name :
       {std::string("out.sca"), std::string("bglcompoutput.dxf"),
        std::string("runs/ExcludeTaxiLines/a.dxf"), std::string(" lead.dxf"),
        std::string("tab\there.dxf"), std::string(250, 'a') + ".dxf"}) {
    EXPECT_NE(prepdxf::CfgNamesProblem(name), "") << name;
  }
  // "BGLCOMPOUTPUT " and the name fill a line of 255 characters at most.
  EXPECT_EQ(prepdxf::CfgNamesProblem(std::string(237, 'a') + ".dxf"), "");
  EXPECT_NE(prepdxf::CfgNamesProblem(std::string(238, 'a') + ".dxf"), "");
  EXPECT_EQ(prepdxf::CfgNamesProblem("runs/ExcludeTaxiLines/a.dxf"),
            "the file name runs/ExcludeTaxiLines/a.dxf holds BGLCOMPOUTPUT or EXCLUDETAXILINES, "
            "which runvane would read as that keyword");
}

TEST(CfgWriter, ElevationTexts) {
  struct Case {
    const char* ele;
    const char* height;  // nullptr: no height in metres
  };
  const std::string digits(300, '1');
  for (const Case& c :
       {Case{"432", "432"}, Case{"-12.5", "-12.5"}, Case{" 408 m", "408"}, Case{"408m", "408"},
        Case{"0", "0"}, Case{"1417 ft", "431.9"}, Case{"432.0", "432"}, Case{"", nullptr},
        Case{"4O8", nullptr}, Case{".5", nullptr}, Case{"5.", nullptr}, Case{"-", nullptr},
        Case{"1.2.3", nullptr}, Case{"m", nullptr}, Case{"9001", nullptr}, Case{"-501", nullptr},
        Case{digits.c_str(), nullptr}, Case{"1e3", nullptr}}) {
    std::optional<scenery::ShortText> height = prepdxf::ElevationMetres(c.ele);
    if (c.height == nullptr) {
      EXPECT_FALSE(height) << c.ele;
    } else {
      ASSERT_TRUE(height) << c.ele;
      EXPECT_EQ(height->view(), c.height) << c.ele;
    }
  }
}

}  // namespace
