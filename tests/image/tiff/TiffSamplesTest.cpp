// The loops of common sample layouts against the general sample-by-sample loop, on
// rows of random samples of every length up to a few words (so that each loop's
// blocks and its remainder both run), at odd starting offsets.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "s/image/tiff/TiffSamples.h"

namespace {

using s::image::tiff::TiffPixelFormat;
using s::image::tiff::TiffSamples;
using Colour = TiffPixelFormat::Colour;

struct Layout {
  std::string name;
  TiffPixelFormat format;
};

TiffPixelFormat formatOf(Colour colour, int bits, int samples, int alphaSample = -1) {
  TiffPixelFormat format;
  format.colour = colour;
  format.bitsPerSample = bits;
  format.samplesPerPixel = samples;
  format.alphaSample = alphaSample;
  return format;
}

// Converts `count` pixels of random rows both ways; the pixels and the and of the
// alphas must agree.
void expectSameAsReference(const Layout& layout, std::mt19937& random) {
  const TiffSamples samples(layout.format);
  const int maxCount = 37;
  const size_t rowBytes = (static_cast<size_t>(maxCount) * layout.format.samplesPerPixel *
                               layout.format.bitsPerSample + 7) / 8;
  for (int count = 0; count <= maxCount; ++count) {
    for (int offset : {0, 1, 3}) {
      std::vector<uint8_t> row(rowBytes + static_cast<size_t>(offset));
      for (uint8_t& byte : row) byte = static_cast<uint8_t>(random());
      // Some rows all opaque, so that an alpha of 255 everywhere is seen too.
      if (layout.format.alphaSample >= 0 && count % 2 == 0)
        for (size_t i = static_cast<size_t>(offset) + 3; i < row.size(); i += 4) row[i] = 255;
      const uint8_t* planes[1] = {row.data() + offset};
      std::vector<uint8_t> fast(static_cast<size_t>(count) * 4 + 1, 0xA5);
      std::vector<uint8_t> reference(fast.size(), 0xA5);
      const uint8_t fastAlphas = samples.convert(planes, count, fast.data());
      const uint8_t referenceAlphas = samples.convertReference(planes, count, reference.data());
      ASSERT_EQ(fast, reference) << layout.name << ", " << count << " pixels from byte " << offset;
      ASSERT_EQ(fastAlphas, referenceAlphas) << layout.name << ", " << count << " pixels";
    }
  }
}

TEST(TiffSamples, LoopsOfCommonLayoutsEqualTheGeneralLoop) {
  std::vector<Layout> layouts = {
      {"RGB 8-bit", formatOf(Colour::kRgb, 8, 3)},
      {"RGB 8-bit with an unused sample", formatOf(Colour::kRgb, 8, 4)},
      {"RGBA 8-bit", formatOf(Colour::kRgb, 8, 4, 3)},
      {"RGBA 8-bit with an unused sample", formatOf(Colour::kRgb, 8, 5, 3)},
      {"gray 8-bit", formatOf(Colour::kGray, 8, 1)},
      {"gray 8-bit, white is 0", formatOf(Colour::kGrayInverted, 8, 1)},
      {"gray 8-bit with an unused sample", formatOf(Colour::kGray, 8, 2)},
      {"bilevel", formatOf(Colour::kGray, 1, 1)},
      {"bilevel, white is 0", formatOf(Colour::kGrayInverted, 1, 1)},
  };
  TiffPixelFormat signedGray = formatOf(Colour::kGray, 8, 1);
  signedGray.signedSamples = true;
  layouts.push_back({"signed gray 8-bit", signedGray});
  std::mt19937 random(7);
  for (const Layout& layout : layouts) {
    ASSERT_TRUE(TiffSamples::isReadable(layout.format)) << layout.name;
    expectSameAsReference(layout, random);
  }
}

// Words of libtiff's RGBA interface, straight or premultiplied, opaque or not,
// converted into other memory and into their own.
TEST(TiffSamples, RgbaWordsEqualTheReference) {
  std::mt19937 random(11);
  for (const bool premultiplied : {false, true}) {
    for (const bool opaque : {false, true}) {
      std::vector<uint32_t> words(41);
      for (uint32_t& word : words) word = static_cast<uint32_t>(random()) | (opaque ? 0xFF000000u : 0u);
      std::vector<uint8_t> reference(words.size() * 4);
      const uint8_t referenceAlphas =
          TiffSamples::fromAbgrReference(words.data(), words.size(), premultiplied, reference.data());
      EXPECT_EQ(referenceAlphas == 255, opaque);
      std::vector<uint8_t> apart(words.size() * 4);
      EXPECT_EQ(TiffSamples::fromAbgr(words.data(), words.size(), premultiplied, apart.data()), referenceAlphas);
      EXPECT_EQ(apart, reference) << premultiplied << opaque;
      std::vector<uint32_t> inPlace = words;
      EXPECT_EQ(TiffSamples::fromAbgr(inPlace.data(), inPlace.size(), premultiplied,
                                      reinterpret_cast<uint8_t*>(inPlace.data())),
                referenceAlphas);
      EXPECT_EQ(std::memcmp(inPlace.data(), reference.data(), reference.size()), 0) << premultiplied << opaque;
    }
  }
  // A known word: red 10, green 20, blue 30, alpha 255.
  const uint32_t word = 10u | 20u << 8 | 30u << 16 | 255u << 24;
  uint8_t pixel[4] = {};
  (void)TiffSamples::fromAbgr(&word, 1, false, pixel);
  EXPECT_EQ(pixel[0], 30);
  EXPECT_EQ(pixel[1], 20);
  EXPECT_EQ(pixel[2], 10);
  EXPECT_EQ(pixel[3], 255);
}

}  // namespace
