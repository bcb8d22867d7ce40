#pragma once
// The bilinear kernel (a triangle of support 1) smoothed by a box: the triangle
// averaged over a window of boxWidth around each distance. Resampling a picture that
// was reduced by averaging blocks of pixels (a JPEG decoded at a DCT scale of 1/2,
// 1/4 or 1/8), it stands for the bilinear kernel applied to the full picture: each
// input pixel covers a whole block, and the box spreads its weight over that block.
#include "s/image/filters/scale/IScaleFilter.h"
#include "s/thread/Pool.h"

namespace s::image::filters::scale {

class SmoothedBilinearFilter final : public thread::PooledObject<SmoothedBilinearFilter, IScaleFilter> {
 public:
  static constexpr char16_t kRegistrationName[] = u"s_image_filters_scale_SmoothedBilinearFilter";

  // The box's width in the kernel's units (output pixels when shrinking); 0 is the
  // triangle itself.
  explicit SmoothedBilinearFilter(double boxWidth = 0.0) : boxWidth_(boxWidth > 0.0 ? boxWidth : 0.0) {}

  double evaluate(double distance) const override;
  // 1 + boxWidth / 2.
  double getSupport() const override { return 1.0 + boxWidth_ / 2.0; }
  // The kernel's shape is set by its box; the support follows it.
  void setSupport(double) override {}
  void reset() override { boxWidth_ = 0.0; }

 private:
  double boxWidth_;
};

}  // namespace s::image::filters::scale
