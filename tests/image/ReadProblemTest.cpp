// Why each codec read nothing, or not all: tables of hostile headers per format, each
// with the reason it must give (damage apart from the limits, the size the header
// claims, the variant an unsupported file is); and over every file of the shared test
// data, that a read answering false always says why and one answering true never does.
#include <gtest/gtest.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "io/MemoryStreams.h"
#include "s/image/IEncodedImage.h"
#include "s/image/ImageFormat.h"
#include "s/image/ReadProblem.h"
#include "s/image/bmp/win/Bitmap.h"
#include "s/image/gif/win/Gif.h"
#include "s/image/heif/win/Heif.h"
#include "s/image/ico/win/Icon.h"
#include "s/image/ico/win/IconImage.h"
#include "s/image/jpg/win/Jpeg.h"
#include "s/image/png/win/Png.h"
#include "s/image/tiff/win/Tiff.h"
#include "s/image/webp/win/Webp.h"
#include "s/thread/Owned.h"
#include "image/tiff/win/TiffBuilder.h"

namespace {

namespace fs = std::filesystem;
using s::image::IEncodedImage;
using s::image::ReadProblem;
using Kind = ReadProblem::Kind;
using s::thread::Owned;
using testing_streams::ByteWriter;
using Bytes = std::vector<uint8_t>;

constexpr int64_t kPictureLimit = ReadProblem::kMaxPicturePixels;

// What a case expects: the kind, the header's size, the limit or the pixels, the variant.
struct Expected {
  Kind kind = Kind::kNone;
  int64_t width = 0;
  int64_t height = 0;
  int64_t limit = 0;
  int64_t pixels = 0;
  std::u16string variant;
};

struct Case {
  const char* name;
  Bytes file;
  Expected expected;
};

// Reads the file with a new codec of the kind and compares what it says.
template <class Codec>
void expectProblems(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned<Codec> codec(Codec::create());
    testing_streams::MemoryInputStream in(c.file);
    const bool whole = codec->read(in);
    const ReadProblem& problem = codec->getReadProblem();
    EXPECT_EQ(whole, c.expected.kind == Kind::kNone);
    EXPECT_STREQ(ReadProblem::kindName(problem.kind), ReadProblem::kindName(c.expected.kind));
    EXPECT_EQ(problem.width, c.expected.width);
    EXPECT_EQ(problem.height, c.expected.height);
    EXPECT_EQ(problem.limit, c.expected.limit);
    EXPECT_EQ(problem.pixels, c.expected.pixels);
    EXPECT_EQ(problem.variant, c.expected.variant);
    // A new read starts from nothing.
    testing_streams::MemoryInputStream empty(Bytes{});
    (void)codec->read(empty);
    codec->reset();
    EXPECT_TRUE(codec->getReadProblem().none());
  }
}

Expected expected(Kind kind, int64_t width, int64_t height) {
  Expected found;
  found.kind = kind;
  found.width = width;
  found.height = height;
  return found;
}
Expected damaged(int64_t width = 0, int64_t height = 0) { return expected(Kind::kDamaged, width, height); }
Expected tooLarge(int64_t width, int64_t height, int64_t limit = kPictureLimit) {
  Expected found = expected(Kind::kTooLarge, width, height);
  found.limit = limit;
  return found;
}
Expected unsupported(std::u16string variant, int64_t width = 0, int64_t height = 0) {
  Expected found = expected(Kind::kUnsupported, width, height);
  found.variant = std::move(variant);
  return found;
}
Expected cutAt(int64_t frames, int64_t width, int64_t height) {
  Expected found = expected(Kind::kAnimationCut, width, height);
  found.limit = frames;
  return found;
}
Expected framePixels(int64_t pixels, int64_t limit) {
  Expected found = expected(Kind::kTooManyFramePixels, 0, 0);
  found.pixels = pixels;
  found.limit = limit;
  return found;
}

// ---- BMP ----

// File header, 40-byte information header and pixel bytes.
Bytes bmp(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression, uint16_t planes = 1,
          size_t pixelBytes = 64) {
  ByteWriter w;
  w.text("BM").u32(54 + static_cast<uint32_t>(pixelBytes)).u32(0).u32(54);  // type, size, reserved, offset
  w.u32(40).s32(width).s32(height);                                          // header size, width, height
  w.u16(planes).u16(bitCount).u32(compression);                              // planes, depth, compression
  w.u32(0).u32(0).u32(0).u32(0).u32(0);  // image size, resolution, colours used, important
  w.zeros(pixelBytes);
  return w.bytes;
}

TEST(ReadProblems, BmpHeaders) {
  Bytes os2 = bmp(8, 8, 24, 3);
  os2[14] = 64;  // the OS/2 2.x header size, where 3 is Huffman coding
  os2.insert(os2.begin() + 54, 24, 0);
  Bytes cutHeader = bmp(8, 8, 24, 0);
  cutHeader.resize(30);
  expectProblems<s::image::bmp::win::Bitmap>({
      {"a picture", bmp(4, 2, 24, 0), {}},
      {"a million pixels square", bmp(1000000, 1000000, 24, 0), tooLarge(1000000, 1000000)},
      {"top-down, over the limit", bmp(65536, -65536, 8, 0), tooLarge(65536, 65536)},
      {"16 bits with RLE", bmp(8, 8, 16, 1), unsupported(u"16-bit BMP with RLE", 8, 8)},
      {"24 bits with bit fields", bmp(8, 8, 24, 3), unsupported(u"24-bit BMP with bit fields", 8, 8)},
      {"64 bits", bmp(8, 8, 64, 0), unsupported(u"64-bit BMP", 8, 8)},
      {"2 bits", bmp(8, 8, 2, 0), unsupported(u"2-bit BMP", 8, 8)},
      {"a JPEG inside", bmp(8, 8, 0, 4), unsupported(u"BMP holding a JPEG", 8, 8)},
      {"a PNG inside", bmp(8, 8, 0, 5), unsupported(u"BMP holding a PNG", 8, 8)},
      {"CMYK", bmp(8, 8, 32, 11), unsupported(u"CMYK BMP", 8, 8)},
      {"top-down RLE", bmp(8, -8, 8, 1), unsupported(u"top-down BMP with RLE", 8, 8)},
      {"OS/2 Huffman", os2, unsupported(u"OS/2 BMP with Huffman coding", 8, 8)},
      {"7 bits", bmp(8, 8, 7, 0), damaged(8, 8)},
      {"compression 9", bmp(8, 8, 24, 9), damaged(8, 8)},
      {"no planes", bmp(8, 8, 24, 0, 0), damaged(8, 8)},
      {"width 0", bmp(0, 8, 24, 0), damaged(0, 8)},
      // The height that has no magnitude in 32 bits.
      {"height INT32_MIN", bmp(8, INT32_MIN, 24, 0), damaged(8, int64_t{1} << 31)},
      {"pixels missing", bmp(64, 64, 24, 0, 1, 16), damaged(64, 64)},
      {"cut in the header", cutHeader, damaged()},
      {"no signature", Bytes(80, 'x'), damaged()},
  });
}

// ---- PNG ----

Bytes pngChunk(const char* type, const Bytes& data) {
  Bytes out = {static_cast<uint8_t>(data.size() >> 24), static_cast<uint8_t>(data.size() >> 16),
               static_cast<uint8_t>(data.size() >> 8), static_cast<uint8_t>(data.size())};
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  const uLong crc = crc32(0, body.data(), static_cast<uInt>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(crc >> shift));
  return out;
}

Bytes bigEndian(std::initializer_list<uint32_t> words) {
  Bytes out;
  for (uint32_t word : words)
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(word >> shift));
  return out;
}

// A 1-bit gray PNG of the size whose rows are all zero; the IDAT holds rows rows.
Bytes png(uint32_t width, uint32_t height, uint32_t rows) {
  Bytes header = bigEndian({width, height});
  header.insert(header.end(), {1, 0, 0, 0, 0});  // depth 1, gray, deflate, no filter, no interlace
  Bytes raw(static_cast<size_t>((width + 7) / 8 + 1) * rows, 0);
  Bytes packed(compressBound(static_cast<uLong>(raw.size())));
  uLongf packedSize = static_cast<uLongf>(packed.size());
  compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  Bytes file = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  for (const Bytes& chunk : {pngChunk("IHDR", header), pngChunk("IDAT", packed), pngChunk("IEND", {})})
    file.insert(file.end(), chunk.begin(), chunk.end());
  return file;
}

TEST(ReadProblems, PngHeaders) {
  Bytes badCrc = png(8, 8, 8);
  badCrc[29] ^= 0xFF;  // the IHDR's CRC
  Bytes badDepth = png(8, 8, 8);
  badDepth[24] = 3;  // depth 3 exists for no colour type (and the CRC no longer fits either)
  expectProblems<s::image::png::win::Png>({
      {"a picture", png(8, 8, 8), {}},
      {"30000 x 30000", png(30000, 30000, 1), tooLarge(30000, 30000)},
      {"2^31 - 1 x 1", png(0x7FFFFFFF, 1, 0), tooLarge(0x7FFFFFFF, 1)},
      {"rows missing", png(64, 64, 10), damaged(64, 64)},
      {"a damaged header", badCrc, damaged()},
      {"an impossible depth", badDepth, damaged()},
      {"the signature alone", Bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, damaged()},
  });
}

// ---- JPEG ----

// Start of image, a start of frame (marker, precision, size, components), a scan
// header over the components, and the end of the image: enough for the header.
Bytes jpeg(uint8_t frameMarker, uint8_t precision, uint16_t width, uint16_t height, uint8_t components) {
  Bytes file = {0xFF, 0xD8, 0xFF, frameMarker};
  const uint16_t frameLength = static_cast<uint16_t>(8 + 3 * components);
  file.insert(file.end(), {static_cast<uint8_t>(frameLength >> 8), static_cast<uint8_t>(frameLength), precision,
                           static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height),
                           static_cast<uint8_t>(width >> 8), static_cast<uint8_t>(width), components});
  for (uint8_t i = 1; i <= components; ++i) file.insert(file.end(), {i, 0x11, 0});  // id, sampling, table
  const uint16_t scanLength = static_cast<uint16_t>(6 + 2 * components);
  file.insert(file.end(), {0xFF, 0xDA, static_cast<uint8_t>(scanLength >> 8), static_cast<uint8_t>(scanLength),
                           components});
  for (uint8_t i = 1; i <= components; ++i) file.insert(file.end(), {i, 0x00});
  file.insert(file.end(), {0, 63, 0, 0xFF, 0xD9});  // spectral selection, approximation, end of image
  return file;
}

TEST(ReadProblems, JpegHeaders) {
  expectProblems<s::image::jpg::win::Jpeg>({
      {"65000 x 65000", jpeg(0xC0, 8, 65000, 65000, 3), tooLarge(65000, 65000)},
      // The frame marker is refused before its size is read.
      {"lossless", jpeg(0xC3, 8, 16, 16, 3), unsupported(u"lossless JPEG")},
      {"hierarchical", jpeg(0xC5, 8, 16, 16, 3), unsupported(u"hierarchical JPEG")},
      {"12-bit", jpeg(0xC1, 12, 16, 16, 3), unsupported(u"12-bit JPEG", 16, 16)},
      {"two components", jpeg(0xC0, 8, 16, 16, 2), unsupported(u"JPEG of 2 colour components", 16, 16)},
      {"no frame", Bytes{0xFF, 0xD8, 0xFF, 0xD9}, damaged()},
      {"no JPEG at all", Bytes(64, 0x20), damaged()},
  });
}

// ---- GIF ----

// Header, a screen with a 2-entry global table, then frames of width x height
// (one-pixel data for 1 x 1 frames), then the trailer unless cut.
Bytes gif(int screenWidth, int screenHeight, int frames, int frameWidth = 1, int frameHeight = 1,
          bool trailer = true) {
  ByteWriter w;
  w.text("GIF89a").u16(screenWidth).u16(screenHeight).u8(0x80).u8(0).u8(0);  // screen, 2-entry table
  w.u8(0).u8(0).u8(0).u8(255).u8(255).u8(255);                                // black, white
  for (int i = 0; i < frames; ++i) {
    w.u8(0x2C).u16(0).u16(0).u16(frameWidth).u16(frameHeight).u8(0);  // descriptor, no local table
    w.u8(2).u8(2).u8(0x44).u8(0x01).u8(0);  // code size 2: clear, index 0, end; terminator
  }
  if (trailer) w.u8(0x3B);
  return w.bytes;
}

TEST(ReadProblems, GifHeaders) {
  // The second frame on a 10000 x 10000 screen passes 2^28: frames 2, and two
  // canvases per frame.
  const Expected overFramePixels = framePixels(2 + 4 * int64_t{100000000}, int64_t{1} << 28);
  expectProblems<s::image::gif::win::Gif>({
      {"an animation", gif(1, 1, 3), {}},
      {"a 65535 x 65535 screen", gif(65535, 65535, 1), tooLarge(65535, 65535)},
      {"a frame larger than its screen", gif(1, 1, 1, 60000, 60000), tooLarge(60000, 60000)},
      {"5000 frames", gif(1, 1, 5000), cutAt(4096, 1, 1)},
      {"frames past the pixels of animations", gif(10000, 10000, 2), overFramePixels},
      {"cut short", gif(4, 3, 1, 1, 1, false), damaged(4, 3)},
      {"no GIF", Bytes(64, 'x'), damaged()},
  });
  // What the frames before a cap are is kept.
  Owned<s::image::gif::win::Gif> kept(s::image::gif::win::Gif::create());
  testing_streams::MemoryInputStream in(gif(1, 1, 5000));
  EXPECT_FALSE(kept->read(in));
  EXPECT_EQ(kept->getFrameCount(), 4096);
}

// ---- ICO ----

// An icon directory of the entries (data after the directory, in order).
Bytes icon(const std::vector<std::pair<int, Bytes>>& entries) {
  ByteWriter w;
  w.u16(0).u16(1).u16(static_cast<uint32_t>(entries.size()));  // reserved, type icon, count
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(entries.size());
  for (const auto& [side, data] : entries) {
    w.u8(side >= 256 ? 0 : side).u8(side >= 256 ? 0 : side).u8(0).u8(0);  // width, height, colours
    w.u16(1).u16(32).u32(static_cast<uint32_t>(data.size())).u32(offset);  // planes, depth, size, offset
    offset += static_cast<uint32_t>(data.size());
  }
  for (const auto& entry : entries) w.raw(entry.second);
  return w.bytes;
}

// A DIB entry: the header (height doubled for the mask), the pixel and mask bytes.
Bytes dib(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression, size_t dataBytes) {
  Bytes full = bmp(width, 2 * height, bitCount, compression, 1, dataBytes);
  return Bytes(full.begin() + 14, full.end());
}

TEST(ReadProblems, IconHeaders) {
  const Bytes fine = dib(16, 16, 32, 0, 16 * 16 * 4 + 64);
  const Expected overIconPixels = framePixels(9000 * 9000 + 16 * 16, int64_t{1} << 26);
  expectProblems<s::image::ico::win::Icon>({
      {"an icon", icon({{16, fine}}), {}},
      {"an image with RLE", icon({{16, dib(16, 16, 8, 1, 300)}}), unsupported(u"icon image with RLE", 16, 16)},
      {"a PNG image over the limit", icon({{256, png(30000, 30000, 1)}}), tooLarge(30000, 30000, int64_t{1} << 26)},
      {"images past the icon's pixels", icon({{16, fine}, {256, png(9000, 9000, 1)}}), overIconPixels},
      {"an image cut short", icon({{16, dib(16, 16, 32, 0, 100)}}), damaged(16, 16)},
      {"no image", Bytes{0, 0, 1, 0, 0, 0}, damaged()},
  });
  // One image read alone: its own limit is the picture's.
  expectProblems<s::image::ico::win::IconImage>({
      {"a PNG image", png(30000, 30000, 1), tooLarge(30000, 30000)},
      {"a DIB over 65535 wide", dib(70000, 1, 32, 0, 64), unsupported(u"icon image over 65,535 pixels wide or tall",
                                                                       70000, 1)},
      {"a DIB with a height of 1", dib(8, 0, 32, 0, 64), damaged()},
  });
}

// ---- HEIF / AVIF ----

struct BigEndian {
  Bytes bytes;
  BigEndian& u16(uint32_t v) {
    bytes.push_back(static_cast<uint8_t>(v >> 8));
    bytes.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  BigEndian& u32(uint32_t v) { return u16(v >> 16).u16(v); }
  BigEndian& text(const char* s) {
    bytes.insert(bytes.end(), s, s + std::strlen(s));
    return *this;
  }
  BigEndian& raw(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
};

Bytes box(const char* type, const Bytes& payload) {
  return BigEndian().u32(static_cast<uint32_t>(8 + payload.size())).text(type).raw(payload).bytes;
}
Bytes fullBox(const char* type, uint8_t version, const Bytes& payload) {
  return box(type, BigEndian().u32(static_cast<uint32_t>(version) << 24).raw(payload).bytes);
}

// A file whose primary item 1 is of the coding named, with extents of the size.
Bytes heif(const char* coding, uint32_t width, uint32_t height) {
  const Bytes item = fullBox("infe", 2, BigEndian().u16(1).u16(0).text(coding).raw({0}).bytes);
  const Bytes properties = box("iprp", box("ipco", fullBox("ispe", 0, BigEndian().u32(width).u32(height).bytes)));
  Bytes meta = BigEndian()
                   .raw(box("hdlr", Bytes(25, 0)))
                   .raw(fullBox("pitm", 0, BigEndian().u16(1).bytes))
                   .raw(fullBox("iinf", 0, BigEndian().u16(1).raw(item).bytes))
                   .raw(properties)
                   .bytes;
  return BigEndian()
      .raw(box("ftyp", BigEndian().text("heic").u32(0).text("mif1").text("heic").bytes))
      .raw(fullBox("meta", 0, meta))
      .raw(box("mdat", Bytes(40, 0)))
      .bytes;
}

TEST(ReadProblems, HeifHeaders) {
  expectProblems<s::image::heif::win::Heif>({
      {"30000 x 30000", heif("hvc1", 30000, 30000), tooLarge(30000, 30000)},
      {"a side past 16384", heif("hvc1", 20000, 100),
       unsupported(u"HEIF picture over 16,384 pixels wide or tall", 20000, 100)},
      {"JPEG 2000", heif("j2k1", 64, 64), unsupported(u"JPEG 2000 in HEIF")},
      {"HEVC without its data", heif("hvc1", 64, 64), damaged()},
      {"no meta box", box("ftyp", BigEndian().text("heic").u32(0).bytes), damaged()},
  });
}

// ---- WebP ----

Bytes riffChunk(const char* fourcc, const Bytes& payload) {
  ByteWriter w;
  w.text(fourcc).u32(static_cast<uint32_t>(payload.size())).raw(payload);
  if (payload.size() % 2) w.u8(0);
  return w.bytes;
}

Bytes riff(const std::vector<Bytes>& chunks) {
  Bytes body;
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  ByteWriter w;
  w.text("RIFF").u32(static_cast<uint32_t>(body.size() + 4)).text("WEBP").raw(body);
  return w.bytes;
}

Bytes canvas(uint8_t flags, uint32_t width, uint32_t height) {
  ByteWriter w;
  w.u8(flags).u8(0).u8(0).u8(0);  // flags, reserved
  w.u8(width - 1).u8((width - 1) >> 8).u8((width - 1) >> 16);
  w.u8(height - 1).u8((height - 1) >> 8).u8((height - 1) >> 16);
  return riffChunk("VP8X", w.bytes);
}

// The VP8L chunk of a lossless 1 x 1 picture, as libwebp writes it.
Bytes losslessPixel() {
  const uint8_t pixel[4] = {10, 20, 30, 255};
  uint8_t* encoded = nullptr;
  const size_t size = WebPEncodeLosslessBGRA(pixel, 1, 1, 4, &encoded);
  Bytes file(encoded, encoded + size);
  WebPFree(encoded);
  return Bytes(file.begin() + 12, file.end());  // after "RIFF", the size and "WEBP"
}

// An animation frame: position 0, 1 x 1, 100 ms, then the picture's chunk.
Bytes webpFrame(const Bytes& picture) {
  ByteWriter w;
  w.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);  // x / 2, y / 2 (24 bits each)
  w.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);  // width - 1, height - 1
  w.u8(100).u8(0).u8(0).u8(0);            // duration, flags
  w.raw(picture);
  return riffChunk("ANMF", w.bytes);
}

Bytes animation(uint32_t width, uint32_t height, int frames) {
  const Bytes frame = webpFrame(losslessPixel());
  std::vector<Bytes> chunks = {canvas(0x02, width, height), riffChunk("ANIM", Bytes(6, 0))};
  chunks.insert(chunks.end(), static_cast<size_t>(frames), frame);
  return riff(chunks);
}

TEST(ReadProblems, WebpHeaders) {
  // Three pixels a frame on the canvas: its raster and the two copies of a set.
  const Expected overFramePixels = framePixels(int64_t{4096} * 4096 * 3 * 10, int64_t{1} << 28);
  expectProblems<s::image::webp::win::Webp>({
      {"an animation", animation(1, 1, 3), {}},
      {"a canvas of 2^24 x 2^24", riff({canvas(0, 1u << 24, 1u << 24), losslessPixel()}),
       tooLarge(int64_t{1} << 24, int64_t{1} << 24)},
      {"5000 frames", animation(1, 1, 5000), cutAt(4096, 1, 1)},
      {"ten frames on 4096 x 4096", animation(4096, 4096, 10), overFramePixels},
      {"no bitstream", riff({canvas(0, 8, 8)}), damaged(8, 8)},
      {"a damaged bitstream", riff({riffChunk("VP8L", Bytes(12, 0x2F))}), damaged()},
  });
  Owned<s::image::webp::win::Webp> kept(s::image::webp::win::Webp::create());
  testing_streams::MemoryInputStream in(animation(1, 1, 5000));
  EXPECT_FALSE(kept->read(in));
  EXPECT_EQ(kept->getImageCount(), 4096);
}

// ---- TIFF ----

// The value of a tag of the first directory of a classic little-endian TIFF,
// changed in place (a short's value lies in the entry itself).
void setShortTag(Bytes& file, uint16_t tag, uint16_t value) {
  const auto le16 = [&](size_t at) { return static_cast<uint16_t>(file[at] | (file[at + 1] << 8)); };
  const size_t directory = file[4] | (file[5] << 8) | (file[6] << 16) | (static_cast<size_t>(file[7]) << 24);
  for (size_t i = 0, count = le16(directory); i < count; ++i) {
    const size_t entry = directory + 2 + 12 * i;
    if (le16(entry) != tag) continue;
    file[entry + 8] = static_cast<uint8_t>(value);
    file[entry + 9] = static_cast<uint8_t>(value >> 8);
  }
}

TEST(ReadProblems, TiffHeaders) {
  tiff_builder::TiffFields gray;
  gray.width = 4;
  gray.height = 2;
  const Bytes fine = tiff_builder::makeTiff(gray, {Bytes(8, 128)});
  Bytes jpeg2000 = fine;
  setShortTag(jpeg2000, TIFFTAG_COMPRESSION, 34712);
  // An uncompressed page whose strip holds 2 of the 200 rows it claims.
  Bytes shortOfSamples = fine;
  setShortTag(shortOfSamples, TIFFTAG_IMAGELENGTH, 200);
  Bytes large = fine;
  setShortTag(large, TIFFTAG_IMAGEWIDTH, 30000);
  setShortTag(large, TIFFTAG_IMAGELENGTH, 30000);
  tiff_builder::TiffFields floats = gray;
  floats.bitsPerSample = 32;
  floats.sampleFormat = SAMPLEFORMAT_IEEEFP;
  tiff_builder::TiffFields wide = gray;
  wide.bitsPerSample = 32;
  expectProblems<s::image::tiff::win::Tiff>({
      {"a picture", fine, {}},
      {"30000 x 30000", large, tooLarge(30000, 30000)},
      {"JPEG 2000 inside", jpeg2000, unsupported(u"JPEG 2000 in TIFF", 4, 2)},
      {"floating-point samples", tiff_builder::makeTiff(floats, {Bytes(32, 0)}),
       unsupported(u"floating-point TIFF", 4, 2)},
      {"32-bit samples", tiff_builder::makeTiff(wide, {Bytes(32, 0)}), unsupported(u"32-bit TIFF", 4, 2)},
      {"samples missing", shortOfSamples, damaged(4, 200)},
      {"no TIFF", Bytes(64, 'x'), damaged()},
  });
}

// ---- every codec over the shared test data ----

TEST(ReadProblems, AReadThatFailsAlwaysSaysWhy) {
  const fs::path data = fs::path(PICTORVA_TESTDATA);
  if (!fs::exists(data)) GTEST_SKIP() << "no shared test data";
  int files = 0, refused = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
    // Files up to 2 MB: the few larger ones (a 200-megapixel HEIC) take half a minute.
    if (!entry.is_regular_file() || entry.file_size() > (size_t{2} << 20)) continue;
    const Bytes bytes = testing_streams::readFile(entry.path().string());
    testing_streams::MemoryInputStream in(bytes);
    Owned<IEncodedImage> codec(s::image::ImageFormat::decode(in, static_cast<int64_t>(bytes.size())));
    if (!codec) continue;
    in.rewind();
    const bool whole = codec->read(in);
    const ReadProblem& problem = codec->getReadProblem();
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(whole, problem.none()) << ReadProblem::kindName(problem.kind);
    if (problem.kind == Kind::kUnsupported) {
      EXPECT_FALSE(problem.variant.empty());
    }
    if (problem.kind == Kind::kTooLarge) {
      EXPECT_GT(problem.width * problem.height, problem.limit);
    }
    ++files;
    refused += whole ? 0 : 1;
  }
  EXPECT_GT(files, 100);
  EXPECT_GT(refused, 10);
}

}  // namespace
