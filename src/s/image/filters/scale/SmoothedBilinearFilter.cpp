#include "s/image/filters/scale/SmoothedBilinearFilter.h"

#include <cmath>

namespace s::image::filters::scale {

namespace {

// The integral of the triangle max(0, 1 - |t|) from -infinity to y.
double triangleIntegral(double y) {
  if (y <= -1.0) return 0.0;
  if (y <= 0.0) return (1.0 + y) * (1.0 + y) / 2.0;
  if (y < 1.0) return 1.0 - (1.0 - y) * (1.0 - y) / 2.0;
  return 1.0;
}

}  // namespace

double SmoothedBilinearFilter::evaluate(double distance) const {
  const double magnitude = std::fabs(distance);
  if (boxWidth_ <= 0.0) return magnitude < 1.0 ? 1.0 - magnitude : 0.0;
  const double half = boxWidth_ / 2.0;
  return (triangleIntegral(magnitude + half) - triangleIntegral(magnitude - half)) / boxWidth_;
}

}  // namespace s::image::filters::scale
