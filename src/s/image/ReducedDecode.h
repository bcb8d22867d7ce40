#pragma once
// Decoding a picture smaller than it is stored, for a caller that makes only smaller
// copies of it: the caller names, for the picture's size, the largest copy it will
// make, and a format that can decode at a reduced scale delivers the smallest
// picture that still covers that copy. JPEG decodes through the library's DCT
// scaling (scales of n/8), WebP through libwebp's scaled decoding (any size), HEIF
// through a thumbnail image the file holds; every other format, and a picture no
// scale serves, decodes in full. A picture is never decoded larger than stored.
//
// Sizes are those of the picture upright, its orientation applied.
#include <cstdint>
#include <functional>

namespace s::image {

struct PictureSize {
  uint32_t width = 0;
  uint32_t height = 0;

  bool operator==(const PictureSize&) const = default;
};

struct ReducedDecode {
  // What the caller makes of a picture.
  struct Target {
    // The largest copy; 0 x 0 (or a size the picture does not exceed): the picture in full.
    PictureSize size;
    // A decoder whose scales come in steps may take a step that falls short of the
    // size by at most this fraction on each side, instead of the next larger step;
    // the caller then makes its largest copy at the size decoded.
    double shortfall = 0.0;
  };
  // For a picture of the format with this extension (".jpg", ...) and of this upright
  // size; none: the picture in full.
  std::function<Target(const char16_t* extension, PictureSize upright)> target;
  // Set by every decoder: the picture's own upright size, whatever size it came out at
  // (0 x 0 when nothing could be read).
  PictureSize full;
  // Set by the decoders that reduce by averaging: true when each decoded pixel is the
  // mean of the block of the picture it covers (JPEG's DCT scaling, libwebp's scaled
  // decoding), a box filter's reduction.
  bool averaged = false;

  // What the caller asks for a picture of the format and size (the full picture
  // without a target function).
  Target targetFor(const char16_t* extension, PictureSize upright) const;
  // The least side a decoded picture may have for a side of the target.
  static uint32_t leastSide(uint32_t side, double shortfall);
  // The smallest JPEG scale n/8 at which a picture of the stored size, whose sides
  // come out as ceil(side x n / 8), covers the target (sizes in the same
  // orientation); 8 when only the full picture does. n is 1, 2 or 4: these scales
  // average whole blocks of pixels, close to what a box filter gives, and run on
  // libjpeg-turbo's vector code. The others serve neither speed nor looks: 5/8 to
  // 7/8 decode more slowly than in full (a 4032 x 3024 picture, 4:2:0: 39 to 65 ms
  // against 32 ms in full, 16 ms at 4/8), and 3/8, no faster than 4/8, alias
  // detailed pictures (31 dB PSNR against a triangle filter's reduction, where 4/8
  // gives 35 and 36 to 44 once resampled a little further).
  static int eighthsFor(PictureSize stored, const Target& target);
};

}  // namespace s::image
