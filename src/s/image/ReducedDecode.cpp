#include "s/image/ReducedDecode.h"

#include <cmath>

namespace s::image {

namespace {

// ceil(side x eighths / 8), in 64 bits.
uint32_t scaledSide(uint32_t side, int eighths) {
  return static_cast<uint32_t>((static_cast<uint64_t>(side) * static_cast<uint64_t>(eighths) + 7) / 8);
}

}  // namespace

ReducedDecode::Target ReducedDecode::targetFor(const char16_t* extension, PictureSize upright) const {
  return target ? target(extension, upright) : Target{};
}

uint32_t ReducedDecode::leastSide(uint32_t side, double shortfall) {
  if (!(shortfall > 0.0)) return side;
  if (shortfall >= 1.0) return 1;
  // At most the fraction short, in whole pixels: 2 % of 2048 lets 2008 serve.
  const auto allowed = static_cast<uint32_t>(std::floor(static_cast<double>(side) * shortfall));
  return side - allowed;
}

int ReducedDecode::eighthsFor(PictureSize stored, const Target& target) {
  if (target.size.width == 0 || target.size.height == 0) return 8;
  const uint32_t leastWidth = leastSide(target.size.width, target.shortfall);
  const uint32_t leastHeight = leastSide(target.size.height, target.shortfall);
  for (int eighths : {1, 2, 4}) {
    if (scaledSide(stored.width, eighths) >= leastWidth && scaledSide(stored.height, eighths) >= leastHeight)
      return eighths;
  }
  return 8;
}

}  // namespace s::image
