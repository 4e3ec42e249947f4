// Metres around a place, for deciding what lies near an aerodrome without a
// projection for each: longitude and latitude scaled by the ellipsoid's
// radii of curvature there. A map in this frame is an affine image of the
// same map in degrees, so what touches what is as in degrees; distances of
// a few kilometres are right to a thousandth. A source in metres is its own
// frame.
#pragma once

#include "geo/envelope_index.h"

namespace prepdxf {

class MetreFrame {
 public:
  // Around `x`, `y`: longitude and latitude when `geographic`, else metres.
  static MetreFrame Around(double x, double y, bool geographic);

  bool Geographic() const { return geographic_; }
  // A source point in the frame's metres; longitudes are taken within half
  // a turn of the centre's.
  void ToMetres(double& x, double& y) const;
  // The source envelope of an envelope of the frame's metres, longitudes
  // unwrapped around the centre's.
  Envelope SourceEnvelope(const Envelope& metres) const;

 private:
  bool geographic_ = false;
  double x0_ = 0;
  double y0_ = 0;
  double metresPerX_ = 1;
  double metresPerY_ = 1;
};

}  // namespace prepdxf
