#include "s/image/webp/win/WebpReader.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <vector>

#include "s/image/bmp/win/Bitmap.h"
#include "s/image/jpg/ExifOrientation.h"
#include "s/image/util/RasterImage.h"
#include "s/image/util/UprightRows.h"
#include "s/image/webp/win/Webp.h"
#include "s/thread/Owned.h"

namespace s::image::webp::win {

namespace {

using bmp::win::Bitmap;
using jpg::ExifOrientation;

// The orientation of the EXIF chunk, which holds the TIFF structure itself (some
// writers put "Exif\0\0" before it, as JPEG does).
int orientationOf(const WebpLayout& layout) {
  if (!layout.exif) return ExifOrientation::kUpright;
  if (layout.exifSize >= 6 && std::memcmp(layout.exif, "Exif\0\0", 6) == 0)
    return ExifOrientation::fromApp1(layout.exif, layout.exifSize);
  return ExifOrientation::fromTiff(layout.exif, layout.exifSize);
}

// The size a still of the stored size is decoded at for the caller's target (in the
// same orientation): the target, unless it is no smaller than the picture.
PictureSize decodedSize(PictureSize stored, PictureSize target) {
  if (target.width == 0 || target.height == 0 || target.width > stored.width || target.height > stored.height ||
      target == stored)
    return stored;
  return target;
}

// Decodes the still, scaled to width x height when that is not its own size, into
// memory of rowBytes a row; flipped, the last row first.
bool decodeInto(const uint8_t* data, size_t size, uint8_t* pixels, size_t bytes, int rowBytes, bool flip,
                const WebPBitstreamFeatures& features, int width, int height) {
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return false;
  if (width != features.width || height != features.height) {
    config.options.use_scaling = 1;
    config.options.scaled_width = width;
    config.options.scaled_height = height;
  }
  config.options.flip = flip ? 1 : 0;
  config.options.use_threads = 0;
  config.output.colorspace = MODE_BGRA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = pixels;
  config.output.u.RGBA.stride = rowBytes;
  config.output.u.RGBA.size = bytes;
  const VP8StatusCode status = WebPDecode(data, size, &config);
  WebPFreeDecBuffer(&config.output);  // external memory: frees nothing of ours
  return status == VP8_STATUS_OK;
}

}  // namespace

WebpReader::WebpReader(Webp& webp, int64_t maxPixels, uint64_t maxTotalPixels, ReducedDecode* reduced)
    : webp_(webp),
      maxPixels_(maxPixels < Bitmap::kMaxPixels ? maxPixels : Bitmap::kMaxPixels),
      maxTotalPixels_(maxTotalPixels < Webp::kMaxTotalPixels ? maxTotalPixels : Webp::kMaxTotalPixels),
      reduced_(reduced) {}

ReadProblem WebpReader::problemOf(WebpReadStatus status) const {
  switch (status) {
    case WebpReadStatus::kDecoded: return {};
    case WebpReadStatus::kPictureTooLarge: return ReadProblem::tooLarge(width_, height_, maxPixels_);
    case WebpReadStatus::kPixelBudget:
      return ReadProblem::tooManyFramePixels(static_cast<int64_t>(framePixels_),
                                             static_cast<int64_t>(maxTotalPixels_));
    case WebpReadStatus::kFrameLimit: return ReadProblem::animationCut(WebpChunks::kMaxFrames, width_, height_);
    case WebpReadStatus::kStructure:
    case WebpReadStatus::kBitstream:
    case WebpReadStatus::kRasterRefused: return ReadProblem::damaged(width_, height_);
  }
  return ReadProblem::damaged();
}

WebpReadStatus WebpReader::read(const uint8_t* data, size_t size) {
  WebpLayout layout;
  check_ = WebpChunks::parse(data, size, maxPixels_, &layout);
  width_ = layout.canvasWidth;
  height_ = layout.canvasHeight;
  if (check_ == WebpCheck::kCanvasTooLarge) return WebpReadStatus::kPictureTooLarge;
  if (check_ != WebpCheck::kOk) return WebpReadStatus::kStructure;
  webp_.setLossless(layout.lossless);
  webp_.setColourProfile(ColourProfile::fromBytes(layout.profile, layout.profileSize));
  return layout.animated ? readAnimation(data, size, layout) : readStill(data, size, layout);
}

WebpReadStatus WebpReader::readStill(const uint8_t* data, size_t size, const WebpLayout& layout) {
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(data, size, &features) != VP8_STATUS_OK || features.width <= 0 || features.height <= 0)
    return WebpReadStatus::kBitstream;
  width_ = features.width;
  height_ = features.height;
  // Each side is below 2^14, but the product is compared in 64 bits all the same.
  if (static_cast<int64_t>(features.width) * features.height > maxPixels_) return WebpReadStatus::kPictureTooLarge;
  const ExifOrientation::Layout turn = ExifOrientation::layoutOf(orientationOf(layout));
  // The stored size as decoded: the picture's own, or the caller's target.
  const PictureSize storedSize{static_cast<uint32_t>(features.width), static_cast<uint32_t>(features.height)};
  PictureSize decoded = storedSize;
  if (reduced_) {
    reduced_->full = turn.transpose ? PictureSize{storedSize.height, storedSize.width} : storedSize;
    PictureSize target = reduced_->targetFor(u".webp", reduced_->full).size;
    if (turn.transpose) target = PictureSize{target.height, target.width};
    decoded = decodedSize(storedSize, target);
    reduced_->averaged = !(decoded == storedSize);
  }
  const int storedWidth = static_cast<int>(decoded.width);
  const int storedHeight = static_cast<int>(decoded.height);
  const int width = util::UprightRows::uprightWidth(storedWidth, storedHeight, turn);
  const int height = util::UprightRows::uprightHeight(storedWidth, storedHeight, turn);
  thread::Owned<Bitmap> raster = thread::make<Bitmap>();
  // Every pixel is written by the decoder or the placement.
  if (!raster->createForOverwrite(width, height, 32)) return WebpReadStatus::kRasterRefused;
  const size_t rowBytes = static_cast<size_t>(storedWidth) * 4;
  const size_t bytes = rowBytes * static_cast<size_t>(storedHeight);
  if (turn.isIdentity()) {
    // The raster is bottom-up and 4 bytes a pixel without padding: decoded flipped,
    // its memory is the picture.
    if (!decodeInto(data, size, raster->getBits(), bytes, static_cast<int>(rowBytes), true, features, storedWidth,
                    storedHeight))
      return WebpReadStatus::kBitstream;
  } else {
    std::vector<uint8_t> stored(bytes);
    if (!decodeInto(data, size, stored.data(), bytes, static_cast<int>(rowBytes), false, features, storedWidth,
                    storedHeight))
      return WebpReadStatus::kBitstream;
    util::UprightRows rows(*raster, storedWidth, storedHeight, turn);
    for (int y = 0; y < storedHeight; ++y) rows.put(y, stored.data() + rowBytes * static_cast<size_t>(y));
  }
  // A bitstream without alpha decodes opaque: no need to look.
  const bool transparent = features.has_alpha && util::RasterImage::hasTransparency(*raster);
  webp_.appendFrame(raster.detach(), 0, transparent);
  return WebpReadStatus::kDecoded;
}

WebpReadStatus WebpReader::readAnimation(const uint8_t* data, size_t size, const WebpLayout& layout) {
  // The first kMaxFrames frames are read; the rest are dropped.
  const int keptFrames = layout.frameCount < WebpChunks::kMaxFrames ? layout.frameCount : WebpChunks::kMaxFrames;
  // Per frame: its raster, the image set's picture and the composed copy. The
  // canvas is at most 2^24 x 2^24 pixels and the frames below 2^13: no overflow.
  const uint64_t canvas = static_cast<uint64_t>(layout.canvasWidth) * static_cast<uint64_t>(layout.canvasHeight);
  if (layout.canvasWidth <= 0 || layout.canvasHeight <= 0) return WebpReadStatus::kBitstream;
  if (reduced_)
    reduced_->full = PictureSize{static_cast<uint32_t>(layout.canvasWidth), static_cast<uint32_t>(layout.canvasHeight)};
  framePixels_ = canvas * 3 * static_cast<uint64_t>(keptFrames);
  if (framePixels_ > maxTotalPixels_) return WebpReadStatus::kPixelBudget;
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return WebpReadStatus::kBitstream;
  options.color_mode = MODE_BGRA;
  options.use_threads = 0;
  WebPData bytes = {data, size};
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&bytes, &options);
  if (!decoder) return WebpReadStatus::kBitstream;
  WebpReadStatus status = WebpReadStatus::kDecoded;
  WebPAnimInfo info;
  if (!WebPAnimDecoderGetInfo(decoder, &info) || static_cast<int>(info.canvas_width) != layout.canvasWidth ||
      static_cast<int>(info.canvas_height) != layout.canvasHeight || info.frame_count == 0 ||
      info.frame_count > static_cast<uint32_t>(layout.frameCount)) {
    status = WebpReadStatus::kBitstream;
  } else {
    webp_.setLoopCount(static_cast<uint16_t>(info.loop_count));
    const int width = layout.canvasWidth;
    const int height = layout.canvasHeight;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    int previous = 0;
    int frames = 0;
    while (status == WebpReadStatus::kDecoded && WebPAnimDecoderHasMoreFrames(decoder)) {
      if (frames == keptFrames) {
        status = WebpReadStatus::kFrameLimit;
        break;
      }
      ++frames;
      uint8_t* pixels = nullptr;
      int timestamp = 0;
      if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp) || !pixels) {
        status = WebpReadStatus::kBitstream;
        break;
      }
      thread::Owned<Bitmap> raster = thread::make<Bitmap>();
      if (!raster->createForOverwrite(width, height, 32)) {
        status = WebpReadStatus::kRasterRefused;
        break;
      }
      // The canvas is top-down.
      for (int y = 0; y < height; ++y)
        std::memcpy(raster->getRow(y), pixels + rowBytes * static_cast<size_t>(y), rowBytes);
      // The timestamp is when the frame ends.
      const int duration = timestamp > previous ? timestamp - previous : 0;
      previous = timestamp;
      const bool transparent = util::RasterImage::hasTransparency(*raster);
      webp_.appendFrame(raster.detach(), duration, transparent);
    }
  }
  WebPAnimDecoderDelete(decoder);
  return status;
}

}  // namespace s::image::webp::win
