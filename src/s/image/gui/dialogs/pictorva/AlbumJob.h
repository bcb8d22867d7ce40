#pragma once
// One job list entry of the album pass on its way to its copies, made entirely in
// memory, as SmallCopyJob makes a Tile small copy: nothing is written and no event
// is sent here, so a job can be made ahead of its turn on another thread.
//
// Each picture is decoded once, and every size is derived from that one picture,
// each from the next larger one: the display copy (fitted into 2048 x 2048) when the
// original is larger or is of a format browsers do not show, then the small copy at
// twice the row height from it (or from the picture), then the one at the row height
// from that. Nothing is enlarged; a small copy that would come out at the size of
// the one above it is left out.
//
// The picture is decoded at the smallest scale its format offers that still covers
// the largest copy (ReducedDecode): a JPEG at n/8, a WebP at the copy's size, a HEIF
// through a thumbnail large enough. A JPEG scale up to 2 % short of the display
// copy's size serves it too (a 4032-pixel photograph at 1/2 gives 2016): the display
// copy then is the decoded picture, at that size. Each copy is resampled with the
// bilinear kernel, pixel centres mapped onto each other, colours weighted by alpha.
//
// Copies are JPEG (quality 80 for small copies, 85 for the display copy), or PNG
// when any pixel of the picture is not opaque. An animation's small copies stay
// animations of its own format, and its display copy is the original itself.
#include <cstdint>
#include <string>
#include <string_view>

#include "s/col/_array/ArrayU08.h"
#include "s/file/win/PathWin.h"
#include "s/image/IEncodedImage.h"
#include "s/image/ReducedDecode.h"
#include "s/image/win/BufferedImage.h"
#include "s/image/win/BufferedImageSet.h"
#include "s/thread/Owned.h"

namespace s::image::gui::dialogs::pictorva {

// One encoded copy and the name it is written under before numbering:
// title (WxH) + its format's extension.
struct AlbumCopy {
  std::u16string name;
  uint32_t width = 0;
  uint32_t height = 0;
  thread::Owned<col::_array::ArrayU08> bytes;  // none: no such copy
  // The pixels that were encoded, for a job that keeps them (of an animation, its
  // first frame).
  thread::Owned<win::BufferedImage> picture;

  bool isMade() const { return static_cast<bool>(bytes); }
};

class AlbumJob {
 public:
  static constexpr int kDisplayBox = 2048;
  static constexpr int kSmallQuality = 80;
  static constexpr int kDisplayQuality = 85;
  // How far a decoding scale may fall short of the display copy's size.
  static constexpr double kDisplayShortfall = 0.02;

  enum class Outcome : uint8_t {
    kNone,    // not made (yet), or nothing to make (an empty picture)
    kMade,    // the copies are encoded
    kFailed,  // a copy could not be scaled or encoded
  };

  // Takes the entry's path; whether it is an existing file with a picture extension.
  bool accept(std::u16string_view entry);
  // Decodes the accepted file by its content (an animation's frames composed), as
  // small as the copies for rows of rowHeight pixels allow, and reads its date taken;
  // false when nothing can be read.
  bool open(int rowHeight);
  // Makes the copies; then releases the pictures.
  void make();
  // Keeps in each copy the pixels encoded (AlbumCopy::picture).
  void keepPictures(bool keep) { keepPictures_ = keep; }
  // Forgets the pictures, keeping what accept and open learned.
  void drop();
  // Marks a job that is left to the gallery to make in its turn.
  void defer() { deferred_ = true; }

  bool isDeferred() const { return deferred_; }
  bool isPicture() const { return accepted_; }
  bool isOpened() const { return opened_; }
  // After open: whether it found a picture to show, and why the file was not read
  // whole (none when it was).
  bool hasPicture() const { return hasPicture_; }
  const ReadProblem& readProblem() const { return problem_; }
  Outcome outcome() const { return outcome_; }

  file::win::PathWin& source() { return *source_; }
  const std::u16string& fileName() const { return fileName_; }
  // The picture's size as it is shown (upright).
  uint32_t sourceWidth() const { return sourceWidth_; }
  uint32_t sourceHeight() const { return sourceHeight_; }
  // "YYYY-MM-DD", or empty when the file records no date.
  const std::u16string& taken() const { return taken_; }

  // The display copy; none when the original is shown.
  AlbumCopy& display() { return display_; }
  // The small copy at twice the row height; none when it would equal the small one.
  AlbumCopy& large() { return large_; }
  // The small copy at the row height.
  AlbumCopy& small() { return small_; }
  // A copy that would come out at the display copy's size is the display copy
  // (a very wide picture): then large() or small() is not made.
  bool largeIsDisplay() const { return largeIsDisplay_; }
  bool smallIsDisplay() const { return smallIsDisplay_; }

  // Whether browsers show pictures of the format with this extension (".jpg", ...).
  static bool browsersShow(std::u16string_view extension);
  // What an album makes of a picture of the format and upright size, for rows of
  // rowHeight pixels: its largest copy, the display copy (with the shortfall a
  // decoding scale may have) or the small copy at twice the row height.
  static ReducedDecode::Target largestCopy(std::u16string_view extension, PictureSize upright, int rowHeight);

 private:
  void makeStill();
  void makeAnimated();
  std::u16string copyName(uint32_t width, uint32_t height, std::u16string_view extension) const;

  thread::Owned<file::win::PathWin> source_;
  std::u16string fileName_;
  int rowHeight_ = 0;
  bool deferred_ = false;
  bool accepted_ = false;
  bool opened_ = false;
  bool keepPictures_ = false;
  bool shownFormat_ = false;  // browsers show the original's format
  bool averaged_ = false;     // decoded smaller by averaging blocks (ReducedDecode::averaged)
  bool hasPicture_ = false;
  ReadProblem problem_;
  thread::Owned<IEncodedImage> codec_;  // kept for an animation's own encoder
  thread::Owned<win::BufferedImageSet> set_;
  uint32_t sourceWidth_ = 0;
  uint32_t sourceHeight_ = 0;
  std::u16string taken_;
  Outcome outcome_ = Outcome::kNone;
  AlbumCopy display_;
  AlbumCopy large_;
  AlbumCopy small_;
  bool largeIsDisplay_ = false;
  bool smallIsDisplay_ = false;
};

}  // namespace s::image::gui::dialogs::pictorva
