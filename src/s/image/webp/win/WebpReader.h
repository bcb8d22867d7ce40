#pragma once
// Decodes a WebP file held in memory into a Webp's frames through libwebp, after
// WebpChunks has checked its structure and the limits.
//
// A still decodes straight into its raster (blue, green, red, alpha, rows flipped
// to the raster's bottom-up order), or, when its EXIF orientation turns it, into
// a buffer whose rows are then placed upright. An animation is composed frame by
// frame by WebPAnimDecoder; each canvas is copied into a frame of its own.
//
// A reduced read (ReducedDecode) has libwebp scale a still to the caller's target
// as it decodes (its own filter, which averages the pixels each one covers and weighs
// colour by alpha); an animation is read in full.
#include <cstddef>
#include <cstdint>

#include "s/image/ReadProblem.h"
#include "s/image/ReducedDecode.h"
#include "s/image/webp/WebpChunks.h"

namespace s::image::webp::win {

class Webp;

enum class [[nodiscard]] WebpReadStatus : uint8_t {
  kDecoded,
  // The caller's limits.
  kPictureTooLarge,  // more pixels than the picture limit
  kPixelBudget,      // an animation's frames would pass the budget
  kFrameLimit,       // the frames past WebpChunks::kMaxFrames were dropped (the
                     // first ones are read)
  // Damage or refusal.
  kStructure,      // the chunk structure failed a check (see WebpReader::check)
  kBitstream,      // libwebp refused the picture or a frame
  kRasterRefused,  // the memory for a raster could not be had
};

class WebpReader {
 public:
  WebpReader(Webp& webp, int64_t maxPixels, uint64_t maxTotalPixels, ReducedDecode* reduced = nullptr);

  // Decodes the file's bytes into the (emptied) Webp.
  WebpReadStatus read(const uint8_t* data, size_t size);
  // What the structure check found.
  WebpCheck check() const { return check_; }
  // What a status of read() means to a user (none for kDecoded).
  ReadProblem problemOf(WebpReadStatus status) const;

 private:
  WebpReadStatus readStill(const uint8_t* data, size_t size, const WebpLayout& layout);
  WebpReadStatus readAnimation(const uint8_t* data, size_t size, const WebpLayout& layout);

  Webp& webp_;
  int64_t maxPixels_;
  uint64_t maxTotalPixels_;
  ReducedDecode* reduced_;
  WebpCheck check_ = WebpCheck::kOk;
  // The picture's (or the canvas's) size once known, and the pixels an animation's
  // frames need.
  int64_t width_ = 0;
  int64_t height_ = 0;
  uint64_t framePixels_ = 0;
};

}  // namespace s::image::webp::win
