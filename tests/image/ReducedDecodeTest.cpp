// Decoding smaller than stored: the JPEG scale chosen for a target, and the reduced
// reads of JPEG (DCT scaling), WebP (libwebp's scaling) and HEIF (its thumbnails)
// against their full reads: the picture upright, its colour profile and alpha kept,
// its full size told, and nothing decoded without a target.
#include "s/image/ReducedDecode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image/PictureCompare.h"
#include "image/jpg/ExifFixtures.h"
#include "io/MemoryStreams.h"
#include "s/image/heif/win/Heif.h"
#include "s/image/jpg/win/Jpeg.h"
#include "s/image/webp/win/Webp.h"
#include "s/image/win/BufferedImage.h"

namespace {

using picture_compare::Picture;
using s::image::ColourProfile;
using s::image::PictureSize;
using s::image::ReducedDecode;
using s::image::win::BufferedImage;
using s::thread::Owned;
using testing_streams::MemoryInputStream;
using testing_streams::MemoryOutputStream;

TEST(ReducedDecode, TheSmallestBlockScaleThatCoversTheTarget) {
  const struct {
    PictureSize stored;
    PictureSize target;
    double shortfall;
    int eighths;
  } kCases[] = {
      {{4000, 3000}, {500, 375}, 0, 1},
      {{4001, 3001}, {500, 375}, 0, 1},  // ceil(4001 / 8) = 501
      {{3999, 2999}, {500, 375}, 0, 1},  // ceil(3999 / 8) = 500 still covers
      {{3992, 2992}, {500, 375}, 0, 2},  // 499 x 374 at 1/8 falls short
      {{1600, 1200}, {533, 400}, 0, 4},  // 400 x 300 at 1/4 falls short
      {{1000, 1000}, {375, 375}, 0, 4},  // never 3/8: it aliases
      {{1000, 1000}, {501, 501}, 0, 8},  // never 5/8 to 7/8: slower than in full
      // 2016 x 1512 falls short of 2048 x 1536 by 1.6 %.
      {{4032, 3024}, {2048, 1536}, 0.02, 4},
      {{4032, 3024}, {2048, 1536}, 0, 8},
      {{4000, 3000}, {2048, 1536}, 0.02, 8},  // 2000 is 2.3 % short
      {{1, 1000}, {1, 400}, 0, 4},             // a side of one pixel stays one
      {{800, 600}, {800, 600}, 0, 8},
      {{800, 600}, {0, 0}, 0, 8},
  };
  for (const auto& c : kCases) {
    ReducedDecode::Target target{c.target, c.shortfall};
    EXPECT_EQ(ReducedDecode::eighthsFor(c.stored, target), c.eighths)
        << c.stored.width << "x" << c.stored.height << " for " << c.target.width << "x" << c.target.height;
  }
  EXPECT_EQ(ReducedDecode::leastSide(2048, 0.02), 2008u);
  EXPECT_EQ(ReducedDecode::leastSide(10, 0.02), 10u);
  EXPECT_EQ(ReducedDecode::leastSide(2048, 0), 2048u);
}

// A picture of four coloured quarters over a gradient: a wrong turn or a mirror
// moves the quarters.
Owned<BufferedImage> quarters(int width, int height, bool withAlpha = false) {
  Owned<BufferedImage> image(BufferedImage::create());
  EXPECT_TRUE(image->create(width, height));
  for (int y = 0; y < height; ++y) {
    uint8_t* p = image->getLine(y);
    for (int x = 0; x < width; ++x, p += 4) {
      const int quarter = (x * 2 / width) + 2 * (y * 2 / height);
      static const uint8_t kColours[4][3] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {220, 220, 40}};
      p[0] = static_cast<uint8_t>(kColours[quarter][2] / 2 + x % 64);
      p[1] = static_cast<uint8_t>(kColours[quarter][1] / 2 + y % 64);
      p[2] = static_cast<uint8_t>(kColours[quarter][0] / 2 + (x + y) % 64);
      p[3] = withAlpha ? static_cast<uint8_t>(255 - (x * 255 / width) / 2) : 255;
    }
  }
  image->setAlpha(withAlpha);
  return image;
}

// The picture reduced by averaging factor x factor blocks (sides divisible by it).
Picture blockMeans(const Picture& full, int factor) {
  Picture reduced;
  reduced.width = full.width / factor;
  reduced.height = full.height / factor;
  for (int y = 0; y < reduced.height; ++y) {
    for (int x = 0; x < reduced.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy)
          for (int dx = 0; dx < factor; ++dx) sum += full.pixel(x * factor + dx, y * factor + dy)[c];
        reduced.rgba.push_back(static_cast<uint8_t>((sum + factor * factor / 2) / (factor * factor)));
      }
    }
  }
  return reduced;
}

template <class Codec>
Owned<Codec> readReduced(const std::vector<uint8_t>& bytes, ReducedDecode& reduced) {
  MemoryInputStream in(bytes);
  Owned<Codec> codec(Codec::create());
  EXPECT_TRUE(codec->readReduced(in, reduced));
  return codec;
}

ReducedDecode toTarget(PictureSize size, double shortfall = 0) {
  ReducedDecode reduced;
  reduced.target = [size, shortfall](const char16_t*, PictureSize) { return ReducedDecode::Target{size, shortfall}; };
  return reduced;
}

std::vector<uint8_t> rgbProfileBytes() {
  // The smallest well-formed RGB profile ColourProfile keeps: a header of its own size.
  std::vector<uint8_t> bytes(128, 0);
  bytes[3] = 128;
  std::memcpy(&bytes[16], "RGB ", 4);
  std::memcpy(&bytes[36], "acsp", 4);
  return bytes;
}

TEST(ReducedDecode, AJpegComesUprightAtTheBlockScaleWithItsProfile) {
  // Stored as 640 x 384 with orientation 6: upright it is 384 x 640.
  Owned<BufferedImage> stored = quarters(640, 384);
  Owned<s::image::jpg::win::Jpeg> writer(s::image::jpg::win::Jpeg::create());
  ASSERT_TRUE(writer->fromBufferedImage(stored.get(), 95, 255, 255, 255));
  const std::vector<uint8_t> profile = rgbProfileBytes();
  writer->setColourProfile(ColourProfile::fromBytes(profile.data(), profile.size()));
  ASSERT_FALSE(writer->getColourProfile().empty());
  MemoryOutputStream out;
  ASSERT_TRUE(writer->write(out));
  const std::vector<uint8_t> file = exif_fixtures::withApp1(out.data, exif_fixtures::payload({}));

  MemoryInputStream fullIn(file);
  Owned<s::image::jpg::win::Jpeg> full(s::image::jpg::win::Jpeg::create());
  ASSERT_TRUE(full->read(fullIn));
  ASSERT_EQ(full->getWidth(), 384);

  // The target upright: 1/2 covers 190 x 320, 1/4 does not.
  ReducedDecode reduced = toTarget({190, 320});
  Owned<s::image::jpg::win::Jpeg> half = readReduced<s::image::jpg::win::Jpeg>(file, reduced);
  EXPECT_EQ(half->getWidth(), 192);
  EXPECT_EQ(half->getHeight(), 320);
  EXPECT_EQ(reduced.full, (PictureSize{384, 640}));
  EXPECT_TRUE(reduced.averaged);
  EXPECT_EQ(half->getColourProfile().size(), profile.size()) << "the profile survives the reduced read";
  const picture_compare::Difference difference =
      picture_compare::compare(picture_compare::fromCodec(*half), blockMeans(picture_compare::fromCodec(*full), 2));
  ASSERT_TRUE(difference.sameSize);
  EXPECT_LT(difference.mean, 1.5) << difference.text();

  ReducedDecode eighth = toTarget({48, 80});
  EXPECT_EQ(readReduced<s::image::jpg::win::Jpeg>(file, eighth)->getWidth(), 48);
  // No target, or none smaller than the picture: the full decode.
  ReducedDecode whole;
  Owned<s::image::jpg::win::Jpeg> same = readReduced<s::image::jpg::win::Jpeg>(file, whole);
  EXPECT_EQ(same->getWidth(), 384);
  EXPECT_FALSE(whole.averaged);
  EXPECT_EQ(picture_compare::compare(picture_compare::fromCodec(*same), picture_compare::fromCodec(*full)).maximum, 0);
}

TEST(ReducedDecode, AWebpIsScaledToTheTargetWithItsAlpha) {
  Owned<BufferedImage> source = quarters(300, 200, true);
  Owned<s::image::webp::win::Webp> writer(s::image::webp::win::Webp::create());
  ASSERT_TRUE(writer->fromBufferedImage(source.get(), 100, true, true, 255, 255, 255));
  MemoryOutputStream out;
  ASSERT_TRUE(writer->write(out));

  ReducedDecode reduced = toTarget({150, 100});
  Owned<s::image::webp::win::Webp> half = readReduced<s::image::webp::win::Webp>(out.data, reduced);
  EXPECT_EQ(half->getWidth(), 150);
  EXPECT_EQ(half->getHeight(), 100);
  EXPECT_EQ(reduced.full, (PictureSize{300, 200}));
  EXPECT_TRUE(reduced.averaged);
  EXPECT_EQ(half->getBitDepth(), 32) << "the alpha is kept";
  const picture_compare::Difference difference =
      picture_compare::compare(picture_compare::fromCodec(*half), blockMeans(picture_compare::fromImage(source.get()), 2));
  ASSERT_TRUE(difference.sameSize);
  EXPECT_LT(difference.mean, 2.0) << difference.text();

  // A target larger than the picture gives the picture.
  ReducedDecode larger = toTarget({600, 400});
  EXPECT_EQ(readReduced<s::image::webp::win::Webp>(out.data, larger)->getWidth(), 300);
  EXPECT_FALSE(larger.averaged);
}

TEST(ReducedDecode, AWebpTurnedByItsExifIsScaledUpright) {
  if (!picture_compare::haveTestdata("webp")) GTEST_SKIP() << "no WebP collection";
  // hopper stored so that orientation 6 makes it upright; its upright decode halved
  // matches the upright file's halved (both lossy encodings of their own).
  ReducedDecode turned = toTarget({64, 64});
  ReducedDecode upright = toTarget({64, 64});
  const Picture a = picture_compare::fromCodec(*readReduced<s::image::webp::win::Webp>(
      testing_streams::readFile(picture_compare::testdata("webp/pillow/hopper_orientation_6.webp")), turned));
  const Picture b = picture_compare::fromCodec(*readReduced<s::image::webp::win::Webp>(
      testing_streams::readFile(picture_compare::testdata("webp/pillow/hopper.webp")), upright));
  const picture_compare::Difference difference = picture_compare::compare(a, b);
  ASSERT_TRUE(difference.sameSize);
  EXPECT_LT(difference.mean, 8) << difference.text();  // a wrong turn gives 30 and more
}

TEST(ReducedDecode, AHeifGivesItsThumbnailWhenItCoversTheTarget) {
  if (!picture_compare::haveTestdata("heif")) GTEST_SKIP() << "no HEIF collection";
  // 1280 x 854 with a thumbnail of 320 x 212.
  const std::vector<uint8_t> file = testing_streams::readFile(picture_compare::testdata("heif/libheif/examples/example.heic"));
  ReducedDecode covered = toTarget({300, 200});
  Owned<s::image::heif::win::Heif> thumbnail = readReduced<s::image::heif::win::Heif>(file, covered);
  EXPECT_EQ(thumbnail->getWidth(), 320);
  EXPECT_EQ(thumbnail->getHeight(), 212);
  EXPECT_EQ(covered.full, (PictureSize{1280, 854}));
  EXPECT_EQ(thumbnail->getImageCount(), 2) << "the file's values are the primary image's";
  // The thumbnail shows the picture: close to the primary image's block means.
  MemoryInputStream in(file);
  Owned<s::image::heif::win::Heif> primary(s::image::heif::win::Heif::create());
  ASSERT_TRUE(primary->read(in));
  Picture means = blockMeans(picture_compare::fromCodec(*primary), 4);
  Picture shown = picture_compare::fromCodec(*thumbnail);
  shown.height = means.height = 212;  // 854 / 4 leaves 213 rows: the top 212 are compared
  shown.rgba.resize(static_cast<size_t>(320) * 212 * 4);
  means.rgba.resize(shown.rgba.size());
  EXPECT_LT(picture_compare::compare(shown, means).mean, 12);

  ReducedDecode uncovered = toTarget({321, 214});
  EXPECT_EQ(readReduced<s::image::heif::win::Heif>(file, uncovered)->getWidth(), 1280);
}

}  // namespace
