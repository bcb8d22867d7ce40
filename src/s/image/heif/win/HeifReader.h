#pragma once
// Decodes the primary image of a HEIF or AVIF file held in memory through libheif,
// after IsoBoxes has checked the file's structure.
//
// A reduced read (ReducedDecode) decodes, instead of the primary image, the smallest
// of its thumbnails that still covers the caller's target, is smaller than the
// picture and has its proportions (so it shows the whole picture the same way up);
// the primary image's colour profile and depth are kept.
//
// libheif is C++ and may throw (memory refused deep inside a codec): nothing it
// throws leaves the reader, which then answers kLibrary.
#include <cstddef>
#include <cstdint>

#include "s/image/ReadProblem.h"
#include "s/image/ReducedDecode.h"
#include "s/image/heif/IsoBoxes.h"

namespace s::image::heif::win {

class Heif;

enum class [[nodiscard]] HeifReadStatus : uint8_t {
  kDecoded,
  // The caller's limit.
  kPictureTooLarge,  // the structure or the decoded picture passes the pixel limit
  // Damage or refusal.
  kStructure,      // the box structure failed a check (see HeifReader::check)
  kLibrary,        // libheif refused the file or the picture (or threw)
  kUnsupportedColour,  // colour coded in a way libheif would decode wrongly
  kUnexpectedImage,  // the decoded picture is not the 8-bit interleaved one asked for
  kRasterRefused,  // the memory for the raster could not be had
};

class HeifReader {
 public:
  HeifReader(Heif& heif, int64_t maxPixels, ReducedDecode* reduced = nullptr);

  HeifReadStatus read(const uint8_t* data, size_t size);
  HeifCheck check() const { return check_; }
  // What a status of read() means to a user (none for kDecoded).
  ReadProblem problemOf(HeifReadStatus status) const;

 private:
  HeifReadStatus decode(const uint8_t* data, size_t size, const HeifStructure& structure);
  // The variant a primary item of a coding libheif does not decode is, or none.
  std::u16string_view codingVariant() const;

  Heif& heif_;
  int64_t maxPixels_;
  ReducedDecode* reduced_;
  HeifCheck check_ = HeifCheck::kOk;
  HeifStructure structure_;
  // The primary image's size as libheif reads it (0 before that).
  int width_ = 0;
  int height_ = 0;
};

}  // namespace s::image::heif::win
