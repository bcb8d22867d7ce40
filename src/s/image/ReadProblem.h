#pragma once
// Why a codec's read() read nothing, or not everything: what each codec's own checks
// found, told in the terms a user is told (the gallery names such pictures, the
// info command prints them). A limit the picture passes is kept apart from damage in
// the file, as the codecs' own error values do.
//
// The limits, the same for every codec:
//   kMaxPicturePixels   pixels of one picture (a 32-bit raster's bytes fit in an int)
//   2^28 pixels         an animation's frames together (GIF, WebP), and
//   4,096 frames        of an animation; frames past it are dropped
// (Icons hold at most 2^26 pixels in all their images.)
#include <cstdint>
#include <string>
#include <string_view>

namespace s::image {

struct ReadProblem {
  enum class Kind : uint8_t {
    kNone,                // read whole
    kDamaged,             // damaged or cut short: nothing, or part of the picture, was read
    kTooLarge,            // width x height passes limit (pixels per picture)
    kTooManyFramePixels,  // an animation's frames need pixels, more than limit
    kUnsupported,         // a variant of the format no reader here reads (variant says which)
    kAnimationCut,        // only the first limit frames were read
  };

  static constexpr int64_t kMaxPicturePixels = INT32_MAX / 4;  // 536,870,911
  static constexpr int64_t kMaxFramePixels = int64_t{1} << 28;
  static constexpr int kMaxFrames = 4096;

  Kind kind = Kind::kNone;
  // The picture's size as the file's header says it, where a header was read (else 0).
  int64_t width = 0;
  int64_t height = 0;
  int64_t pixels = 0;  // kTooManyFramePixels
  int64_t limit = 0;   // kTooLarge, kTooManyFramePixels: pixels; kAnimationCut: frames
  std::u16string variant;  // kUnsupported: "16-bit BMP with RLE", "CMYK JPEG", ...

  static ReadProblem damaged(int64_t width = 0, int64_t height = 0);
  static ReadProblem tooLarge(int64_t width, int64_t height, int64_t limit);
  static ReadProblem tooManyFramePixels(int64_t pixels, int64_t limit);
  static ReadProblem unsupported(std::u16string_view variant, int64_t width = 0, int64_t height = 0);
  static ReadProblem animationCut(int64_t frames, int64_t width = 0, int64_t height = 0);

  bool none() const { return kind == Kind::kNone; }
  // "none", "damaged", "too large", "too many frame pixels", "unsupported",
  // "animation cut".
  static const char* kindName(Kind kind);
};

}  // namespace s::image
