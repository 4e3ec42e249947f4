// How each feature layer appears in the picture and its legend.
#include "feature_looks.h"

#include <array>

namespace sceneview {

namespace {

using S = runvane::ConfigSettings;

// In the order of the Layer enumeration.
const std::array<FeatureLook, 8> kLooks = {{
    {"APRONS",
     " apron type polygon(s)",
     "EXCLUDEAPRONS",
     Drawn::Area,
     10,
     {"APRCOLOR", &S::aprColor},
     {"APRTEXT", &S::aprText},
     {"APRBRIGHTNESS", &S::aprBrightness},
     {},
     {}},
    {"APRONS 2",
     " aprons 2 type polygon(s)",
     "EXCLUDEAPRNS2",
     Drawn::Area,
     10,
     {"APR2COLOR", &S::apr2Color},
     {"APR2TEXT", &S::apr2Text},
     {"APR2BRIGHTNESS", &S::apr2Brightness},
     {},
     {}},
    {"SURFACES",
     " surfaces type polygon(s)",
     "EXCLUDESURFACES",
     Drawn::Area,
     10,
     {"SURCOLOR", &S::surColor},
     {"SURTEXT", &S::surText},
     {"SURFACEBRIGHTNESS", &S::surfaceBrightness},
     {},
     {}},
    {"TAXIWAYS DOTTED LINES",
     " taxiline(s)",
     "EXCLUDETAXILINES",
     Drawn::Dots,
     9,
     {},
     {},
     {"TAXIBRIGHTNESS", &S::taxiBrightness},
     {"TLDOTS", &S::tlDots},
     {}},
    {"NIGHT DOTTED LINES",
     " night dotted line(s)",
     "EXCLUDENITELINES",
     Drawn::Dots,
     9,
     {"NIGHTLINESCOLOR", &S::nightLinesColor},
     {},
     {"NITELINESBRIGHTNESS", &S::niteLinesBrightness},
     {"NLDOTS", &S::nlDots},
     {}},
    {"LINES",
     " line(s)",
     "EXCLUDELINES",
     Drawn::Stroke,
     10,
     {"LINCOLOR", &S::linColor},
     {},
     {"LINEBRIGHTNESS", &S::lineBrightness},
     {},
     {}},
    {"TAXIWAYS",
     " taxyway(s)",
     "EXCLUDETAXIS",
     Drawn::Stroke,
     10,
     {"TAXYCOLOR", &S::taxyColor},
     {},
     {"TAXIBRIGHTNESS", &S::taxiBrightness},
     {},
     {"TAXYWIDTH", &S::taxyWidth}},
    {"ROADS",
     " road(s)",
     "EXCLUDEROADS",
     Drawn::Stroke,
     10,
     {"ROADCOLOR", &S::roadColor},
     {"ROADTEXTURE", &S::roadTexture},
     {},
     {},
     {"ROADWIDTH", &S::roadWidth}},
}};

}  // namespace

const FeatureLook& LookOf(runvane::Layer layer) {
  return kLooks[static_cast<std::size_t>(layer)];
}

}  // namespace sceneview
