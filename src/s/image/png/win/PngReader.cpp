#include "s/image/png/win/PngReader.h"

#include <cstring>

#include "s/image/png/win/PngGuard.h"
#include "s/io/Streams.h"

namespace s::image::png::win {

namespace {

// Exactly length bytes, or a library error: stale buffer contents never pass for
// data.
void readFromStream(png_structp png, png_bytep data, size_t length) {
  auto* stream = static_cast<io::IInputStream*>(png_get_io_ptr(png));
  if (io::Streams::readFully(*stream, data, length) != length) png_error(png, "unexpected end of data");
}

// Brings every colour type and depth to 8-bit blue, green, red, alpha.
void requestBgra(png_structp png, png_infop info) {
  const int bitDepth = png_get_bit_depth(png, info);
  const int colorType = png_get_color_type(png, info);
  // 16-bit samples keep their high byte (stripped, not rounded).
  if (bitDepth == 16) png_set_strip_16(png);
  if (bitDepth < 8) png_set_packing(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if ((colorType & PNG_COLOR_MASK_ALPHA) == 0) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
}

// The iCCP chunk's profile, when libpng accepted it.
ColourProfile profileOf(png_structp png, png_infop info) {
  png_charp name = nullptr;
  int compression = 0;
  png_bytep data = nullptr;
  png_uint_32 length = 0;
  if (!png_get_valid(png, info, PNG_INFO_iCCP) || !png_get_iCCP(png, info, &name, &compression, &data, &length))
    return {};
  return ColourProfile::fromBytes(data, length);
}

ReadProblem decodeWith(png_structp png, png_infop info, io::IInputStream& in, bmp::win::Bitmap& raster,
                       int64_t maxPixels, ColourProfile* profile) {
  if (maxPixels > bmp::win::Bitmap::kMaxPixels) maxPixels = bmp::win::Bitmap::kMaxPixels;
  if (!runGuarded(png, [&] {
        png_set_read_fn(png, &in, readFromStream);
        // The sides as large as the format allows, so that the header of a picture
        // over the limit is read and its size known; the product is checked next,
        // before any memory is taken for rows.
        png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
        png_set_chunk_malloc_max(png, PngGuard::kMaxChunkBytes);
        png_set_chunk_cache_max(png, PngGuard::kMaxCachedChunks);
        // Only IHDR, PLTE, tRNS, IDAT and IEND shape the pixels. Every other chunk
        // is skipped unread: libpng would otherwise allocate (and clear) whatever
        // length a text or profile chunk declares, up to 2 GiB.
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        // The colour profile, when asked for: libpng inflates it within the chunk
        // limit above and drops a damaged one with a warning.
        static const png_byte kProfileChunk[] = {'i', 'C', 'C', 'P', 0};
        if (profile) png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, kProfileChunk, 1);
        png_read_info(png, info);
      }))
    // The header's size, when it was read before the damage.
    return ReadProblem::damaged(png_get_image_width(png, info), png_get_image_height(png, info));
  if (profile) *profile = profileOf(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (width == 0 || height == 0) return ReadProblem::damaged();
  // Both sides are below 2^31: the product fits. A row of the raster holds
  // width x 4 bytes in an int, which the pixel limit keeps below INT32_MAX.
  if (static_cast<int64_t>(width) * height > maxPixels) return ReadProblem::tooLarge(width, height, maxPixels);
  const ReadProblem damaged = ReadProblem::damaged(width, height);
  int passes = 1;
  if (!runGuarded(png, [&] {
        requestBgra(png, info);
        passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
      }))
    return damaged;
  // The rows go straight into the raster: they must be exactly 4 bytes a pixel.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4 || png_get_bit_depth(png, info) != 8 ||
      png_get_channels(png, info) != 4)
    return damaged;
  // A plain image writes every row once, so its raster starts uncleared and a
  // failure clears the rows not reached. Interlaced passes fill rows bit by bit.
  const bool cleared = passes > 1;
  const int rows = static_cast<int>(height);
  if (!(cleared ? raster.create(static_cast<int>(width), rows, 32)
                : raster.createForOverwrite(static_cast<int>(width), rows, 32)))
    return damaged;
  // Each pass fills its pixels into the full rows, as png_read_image does.
  // Volatile: read after a library error has jumped out of the loop.
  volatile int rowsDone = 0;
  if (!runGuarded(png, [&] {
        for (int pass = 0; pass < passes; ++pass)
          for (int y = 0; y < rows; ++y) {
            rowsDone = y;
            png_read_row(png, raster.getRow(y), nullptr);
          }
      })) {
    if (!cleared)
      for (int y = rowsDone; y < rows; ++y) std::memset(raster.getRow(y), 0, static_cast<size_t>(width) * 4);
    return damaged;
  }
  // Damage after the image data leaves the picture complete.
  (void)runGuarded(png, [&] { png_read_end(png, nullptr); });
  return {};
}

}  // namespace

bool PngReader::decode(io::IInputStream& in, bmp::win::Bitmap& raster, int64_t maxPixels, ColourProfile* profile,
                       ReadProblem* problem) {
  raster.reset();
  if (profile) *profile = ColourProfile();
  ReadProblem found = ReadProblem::damaged();
  if (png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngGuard::onError, PngGuard::onWarning)) {
    png_infop info = png_create_info_struct(png);
    if (info) found = decodeWith(png, info, in, raster, maxPixels, profile);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
  const bool whole = found.none();
  if (problem) *problem = std::move(found);
  return whole;
}

}  // namespace s::image::png::win
