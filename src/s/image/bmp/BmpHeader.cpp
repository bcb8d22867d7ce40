#include "s/image/bmp/BmpHeader.h"

#include "s/image/bmp/BmpFormat.h"
#include "s/image/bmp/win/Bitmap.h"
#include "s/str/Decimal.h"

namespace s::image::bmp {

const char* bmpErrorText(BmpError error) {
  switch (error) {
    case BmpError::kNone: return "none";
    case BmpError::kShortHeader: return "short header";
    case BmpError::kNotBmp: return "not a BMP";
    case BmpError::kHeaderSize: return "bad header size";
    case BmpError::kWidth: return "bad width";
    case BmpError::kHeight: return "bad height";
    case BmpError::kPlanes: return "bad planes";
    case BmpError::kBitCount: return "bad bit count";
    case BmpError::kCompression: return "bad compression";
    case BmpError::kTopDownCompressed: return "top-down compressed";
    case BmpError::kTooLarge: return "too large";
    case BmpError::kOverLimit: return "over the caller's limit";
    case BmpError::kPixelDataMissing: return "pixel data missing";
    case BmpError::kRasterRefused: return "raster refused";
    case BmpError::kShortPixelData: return "short pixel data";
  }
  return "?";
}

namespace {

// "16-bit BMP with RLE": a depth and a compression that no reader here puts together.
std::u16string bitCountVariant(const BmpHeader& header, std::u16string_view what) {
  return str::decimal(static_cast<int64_t>(header.bitCount)) + u"-bit BMP" + std::u16string(what);
}

// The compressions and depths other programs write that this reader does not read;
// anything else in those fields is damage.
// The header's size in 64 bits (a height of INT32_MIN has no int magnitude); 0 for a
// width that is none.
int64_t widthOf(const BmpHeader& header) { return header.width > 0 ? header.width : 0; }
int64_t heightOf(const BmpHeader& header) {
  return header.height < 0 ? -static_cast<int64_t>(header.height) : header.height;
}

ReadProblem unsupportedOrDamaged(BmpError error, const BmpHeader& header) {
  const int64_t width = widthOf(header);
  const int64_t height = heightOf(header);
  if (error == BmpError::kBitCount) {
    // 2 bits (Windows CE), 64 bits (scRGB); 0 belongs with the JPEG and PNG kinds.
    if (header.bitCount == 2 || header.bitCount == 64)
      return ReadProblem::unsupported(bitCountVariant(header, u""), width, height);
    if (header.bitCount == 0 && (header.compression == 4 || header.compression == 5))
      return ReadProblem::unsupported(header.compression == 4 ? u"BMP holding a JPEG" : u"BMP holding a PNG", width,
                                      height);
    return ReadProblem::damaged(width, height);
  }
  if (error == BmpError::kTopDownCompressed) return ReadProblem::unsupported(u"top-down BMP with RLE", width, height);
  if (header.headerSize == BmpHeader::kOs2V2HeaderBytes && (header.compression == 3 || header.compression == 4))
    return ReadProblem::unsupported(header.compression == 3 ? u"OS/2 BMP with Huffman coding" : u"OS/2 BMP with RLE24",
                                    width, height);
  switch (header.compression) {
    case kCompressionRle8:
    case kCompressionRle4: return ReadProblem::unsupported(bitCountVariant(header, u" with RLE"), width, height);
    case kCompressionBitFields:
    case kCompressionAlphaBitFields:
      return ReadProblem::unsupported(bitCountVariant(header, u" with bit fields"), width, height);
    case 4: return ReadProblem::unsupported(u"BMP holding a JPEG", width, height);
    case 5: return ReadProblem::unsupported(u"BMP holding a PNG", width, height);
    case 11: case 12: case 13: return ReadProblem::unsupported(u"CMYK BMP", width, height);
    default: return ReadProblem::damaged(width, height);
  }
}

}  // namespace

ReadProblem bmpReadProblem(BmpError error, const BmpHeader& header, int64_t maxPixels) {
  const int64_t width = widthOf(header);
  const int64_t height = heightOf(header);
  switch (error) {
    case BmpError::kNone: return {};
    case BmpError::kTooLarge: return ReadProblem::tooLarge(width, height, bmp::win::Bitmap::kMaxPixels);
    case BmpError::kOverLimit: return ReadProblem::tooLarge(width, height, maxPixels);
    case BmpError::kBitCount:
    case BmpError::kCompression:
    case BmpError::kTopDownCompressed: return unsupportedOrDamaged(error, header);
    case BmpError::kShortHeader:
    case BmpError::kNotBmp:
    case BmpError::kHeaderSize: return ReadProblem::damaged();
    default: return ReadProblem::damaged(width, height);
  }
}

void BmpHeader::parse(io::ByteCursor& cursor, uint32_t size) {
  headerSize = size;
  if (isCore()) {
    // OS/2 1.x: unsigned 16-bit sizes, no compression, no colour count.
    width = cursor.u16();
    height = cursor.u16();
    planes = cursor.u16();
    bitCount = cursor.u16();
    return;
  }
  width = cursor.s32();
  height = cursor.s32();
  planes = cursor.u16();
  bitCount = cursor.u16();
  compression = cursor.u32();
  imageSize = cursor.u32();
  cursor.skip(8);  // resolution
  colorsUsed = cursor.u32();
  cursor.skip(4);  // colours important
  if (size >= 52) {
    redMask = cursor.u32();
    greenMask = cursor.u32();
    blueMask = cursor.u32();
  }
  if (size >= 56) alphaMask = cursor.u32();
}

void BmpHeader::parseTrailingMasks(io::ByteCursor& cursor) {
  redMask = cursor.u32();
  greenMask = cursor.u32();
  blueMask = cursor.u32();
  if (compression == kCompressionAlphaBitFields) alphaMask = cursor.u32();
}

bool BmpHeader::isBitFields() const {
  return compression == kCompressionBitFields || compression == kCompressionAlphaBitFields;
}

bool BmpHeader::isRle() const { return compression == kCompressionRle8 || compression == kCompressionRle4; }

int BmpHeader::trailingMaskBytes() const {
  if (headerSize != kInfoHeaderBytes || !isBitFields()) return 0;
  return compression == kCompressionAlphaBitFields ? 16 : 12;
}

BmpError BmpHeader::check(int64_t maxPixels) const {
  if (headerSize != 12 && (headerSize < kInfoHeaderBytes || headerSize > kMaxHeaderBytes)) return BmpError::kHeaderSize;
  if (width <= 0) return BmpError::kWidth;
  if (height == 0 || height == INT32_MIN) return BmpError::kHeight;
  if (planes != 1) return BmpError::kPlanes;
  switch (bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return BmpError::kBitCount;
  }
  switch (compression) {
    case kCompressionNone: break;
    case kCompressionRle8:
      if (bitCount != 8) return BmpError::kCompression;
      break;
    case kCompressionRle4:
      if (bitCount != 4) return BmpError::kCompression;
      break;
    case kCompressionBitFields:
    case kCompressionAlphaBitFields:
      if (bitCount != 16 && bitCount != 32) return BmpError::kCompression;
      // In the OS/2 2.x header, 3 means Huffman-coded and is not bit fields.
      if (headerSize == kOs2V2HeaderBytes) return BmpError::kCompression;
      break;
    default: return BmpError::kCompression;
  }
  if (isTopDown() && isRle()) return BmpError::kTopDownCompressed;
  const int64_t pixels = static_cast<int64_t>(width) * rows();
  if (pixels > bmp::win::Bitmap::kMaxPixels) return BmpError::kTooLarge;
  if (pixels > maxPixels) return BmpError::kOverLimit;
  // Every raster the reader makes (at most 32 bits per pixel) stays below 2^31 bytes.
  if (bmpStride(width, 32) * rows() > INT32_MAX) return BmpError::kTooLarge;
  return BmpError::kNone;
}

}  // namespace s::image::bmp
