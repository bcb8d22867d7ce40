// The album's copies of photograph-like pictures of every format the gallery reads,
// at sizes that take every way of decoding (in full, at a JPEG block scale, a JPEG
// scale short of the display copy, libwebp's scaling): each copy, before encoding and
// over white, within 35 dB PSNR of ImageMagick's triangle-filter reduction of the
// whole picture; and a sideways JPEG's copies upright, with its colour profile, from
// a picture decoded at half its size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "file/TempFolder.h"
#include "image/MagickReference.h"
#include "image/gui/dialogs/pictorva/AlbumQuality.h"
#include "image/gui/dialogs/pictorva/GalleryHarness.h"
#include "image/jpg/ExifFixtures.h"
#include "io/MemoryStreams.h"
#include "s/image/ImageFormat.h"
#include "s/image/bmp/EncodeSetting.h"
#include "s/image/gif/EncodeSetting.h"
#include "s/image/ico/EncodeSetting.h"
#include "s/image/jpg/win/Jpeg.h"
#include "s/image/png/EncodeSetting.h"
#include "s/image/webp/win/Webp.h"

namespace {

using namespace gallery_testing;
using s::file::testing::TempFolder;
using s::image::gui::dialogs::pictorva::AlbumCopy;
using s::image::gui::dialogs::pictorva::AlbumJob;
namespace fs = std::filesystem;

constexpr double kLeastPsnr = 35.0;

// A photograph-like picture: light changing smoothly over the frame, discs with soft
// and with sharp edges, a patch of fine texture, and noise. With alpha: opaque in the
// middle, fading towards the corners, and a fully transparent band whose colours are
// random (they must not bleed into the copies).
Owned<BufferedImage> photoLike(int width, int height, uint32_t seed, bool withAlpha = false) {
  Owned<BufferedImage> image(BufferedImage::create());
  EXPECT_TRUE(image->create(width, height));
  uint32_t state = seed * 2654435761u + 1;
  auto next = [&state] { return (state = state * 1664525u + 1013904223u) >> 8; };
  struct Disc {
    double x, y, radius, softness;
    uint8_t colour[3];
  };
  std::vector<Disc> discs;
  for (int i = 0; i < 7; ++i) {
    Disc disc{double(next() % 1000) / 1000 * width, double(next() % 1000) / 1000 * height,
              (0.04 + double(next() % 1000) / 1000 * 0.2) * std::min(width, height), i % 2 ? 0.6 : 6.0, {}};
    for (uint8_t& c : disc.colour) c = static_cast<uint8_t>(next() % 256);
    discs.push_back(disc);
  }
  std::vector<double> across(static_cast<size_t>(width) * 3), down(static_cast<size_t>(height) * 3);
  for (int x = 0; x < width; ++x)
    for (int c = 0; c < 3; ++c) across[static_cast<size_t>(x) * 3 + c] = 55 * std::sin(6.2832 * (1.3 + c * 0.4) * x / width + c);
  for (int y = 0; y < height; ++y)
    for (int c = 0; c < 3; ++c) down[static_cast<size_t>(y) * 3 + c] = 45 * std::cos(6.2832 * (0.7 + c * 0.3) * y / height + 2 * c);
  for (int y = 0; y < height; ++y) {
    uint8_t* p = image->getLine(y);
    for (int x = 0; x < width; ++x, p += 4) {
      double rgb[3];
      for (int c = 0; c < 3; ++c) rgb[c] = 125 + across[static_cast<size_t>(x) * 3 + c] + down[static_cast<size_t>(y) * 3 + c];
      for (const Disc& disc : discs) {
        const double distance = std::hypot(x - disc.x, y - disc.y);
        const double cover = std::clamp((disc.radius - distance) / disc.softness + 0.5, 0.0, 1.0);
        for (int c = 0; c < 3; ++c) rgb[c] = rgb[c] * (1 - cover) + disc.colour[c] * cover;
      }
      // Fine texture in the left third: stripes a few pixels apart, as grass or cloth.
      if (x < width / 3) {
        for (double& value : rgb) value += 14 * std::sin(x * 1.1 + y * 0.45);
      }
      const int noise = static_cast<int>(next() % 13) - 6;
      for (int c = 0; c < 3; ++c) p[2 - c] = static_cast<uint8_t>(std::clamp(rgb[c] + noise, 0.0, 255.0));
      p[3] = 255;
      if (withAlpha) {
        const double u = 2.0 * x / width - 1, v = 2.0 * y / height - 1;
        p[3] = static_cast<uint8_t>(std::clamp(255 * (1.6 - std::hypot(u, v)), 0.0, 255.0));
        if (y > height / 2 && y < height / 2 + height / 10) {
          p[3] = 0;
          for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(next() % 256);
        }
      }
    }
  }
  image->setAlpha(withAlpha);
  return image;
}

std::vector<uint8_t> bytesOf(s::image::IEncodedImage& encoded) {
  testing_streams::MemoryOutputStream out;
  EXPECT_TRUE(encoded.write(out));
  return out.data;
}

// A JPEG of the picture with an Exif orientation (1: none) and an RGB profile.
std::vector<uint8_t> jpegBytes(BufferedImage& picture, int orientation) {
  Owned<s::image::jpg::win::Jpeg> jpeg(s::image::jpg::win::Jpeg::create());
  EXPECT_TRUE(jpeg->fromBufferedImage(&picture, 92, 255, 255, 255));
  std::vector<uint8_t> profile(128, 0);  // a profile header of its own size
  profile[3] = 128;
  std::memcpy(&profile[16], "RGB ", 4);
  std::memcpy(&profile[36], "acsp", 4);
  jpeg->setColourProfile(s::image::ColourProfile::fromBytes(profile.data(), profile.size()));
  const std::vector<uint8_t> bytes = bytesOf(*jpeg);
  if (orientation == 1) return bytes;
  exif_fixtures::Block block;
  block.orientation = orientation;
  return exif_fixtures::withApp1(bytes, exif_fixtures::payload(block));
}

std::vector<uint8_t> webpBytes(BufferedImage& picture, bool lossless) {
  Owned<s::image::webp::win::Webp> webp(s::image::webp::win::Webp::create());
  EXPECT_TRUE(webp->fromBufferedImage(&picture, 90, lossless, true, 255, 255, 255));
  return bytesOf(*webp);
}

// The picture as a PNG file, then converted by ImageMagick (false when it cannot
// write the format).
bool convertedFile(BufferedImage& picture, const TempFolder& folder, const std::u16string& name) {
  auto png = s::thread::make<s::image::png::EncodeSetting>();
  const std::u16string source = folder / (name + u".source.png");
  EXPECT_TRUE(picture.savePng(source, *png));
  const std::string command = "convert '" + fs::path(source).string() + "' -quality 92 '" +
                              fs::path(folder / name).string() + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 && exists(folder / name);
}

TEST(AlbumJob, EveryCopyOfEveryFormatIsCloseToImageMagicksReduction) {
  if (!magick_reference::available()) GTEST_SKIP() << "no ImageMagick";
  TempFolder folder;
  struct Made {
    std::u16string name;
    size_t copies;  // the still copies the album makes of it
  };
  std::vector<Made> made;
  auto write = [&](const std::u16string& name, const std::vector<uint8_t>& bytes, size_t copies) {
    writeFile(folder / name, bytes);
    made.push_back({name, copies});
  };
  // A phone photograph stored sideways: decoded at 1/2, 2 % short of the display size.
  write(u"phone.jpg", jpegBytes(*photoLike(4032, 3024, 1), 6), 3);
  // Decoded in full for its display copy (1/2 gives 1500 of 2048).
  write(u"camera.jpg", jpegBytes(*photoLike(3000, 2000, 2), 1), 3);
  // No display copy; its 2x copy from a picture decoded at 1/2, mirrored and turned.
  write(u"small.jpg", jpegBytes(*photoLike(1900, 1300, 3), 7), 2);
  // Scaled by libwebp to the display copy's size, alpha and all.
  write(u"clear.webp", webpBytes(*photoLike(2500, 1500, 4, true), false), 3);
  // Scaled by libwebp to the 2x copy's size.
  write(u"lossless.webp", webpBytes(*photoLike(1200, 900, 5), true), 2);
  auto png = s::thread::make<s::image::png::EncodeSetting>();
  ASSERT_TRUE(photoLike(2600, 1700, 6, true)->savePng(folder / u"clear.png", *png));
  made.push_back({u"clear.png", 3});
  ASSERT_TRUE(photoLike(2100, 900, 7)->saveBmp(folder / u"wide.bmp", *s::thread::make<s::image::bmp::EncodeSetting>()));
  made.push_back({u"wide.bmp", 3});
  // A GIF keeps its format (its first frame is measured).
  ASSERT_TRUE(photoLike(600, 400, 8)->saveGif(folder / u"still.gif", *s::thread::make<s::image::gif::EncodeSetting>()));
  made.push_back({u"still.gif", 2});
  auto ico = s::thread::make<s::image::ico::EncodeSetting>();
  ico->sizes = {256};
  ico->depths = {32};
  Owned<s::image::IEncodedImage> icon(ico->encodeImage(photoLike(256, 256, 9, true).get()));
  ASSERT_TRUE(icon && icon->save(folder / u"icon.ico"));
  made.push_back({u"icon.ico", 2});
  // Formats browsers do not show get a display copy at their own size; AVIF is shown.
  for (const char16_t* name : {u"scan.tif", u"photo.heic", u"photo.avif"}) {
    if (convertedFile(*photoLike(1000, 700, 10), folder, name)) {
      made.push_back({name, fs::path(name).extension() == ".avif" ? 2u : 3u});
    } else {
      std::printf("ImageMagick writes no %s here: not measured\n", fs::path(name).extension().string().c_str());
    }
  }

  for (const Made& file : made) {
    const std::string path = fs::path(folder / file.name).string();
    SCOPED_TRACE(path);
    const std::vector<album_quality::Measured> copies = album_quality::measure(path, 200);
    EXPECT_EQ(copies.size(), file.copies);
    for (const album_quality::Measured& copy : copies) {
      EXPECT_GE(copy.psnr, kLeastPsnr) << copy.copy << " " << copy.width << "x" << copy.height;
    }
  }
}

TEST(AlbumJob, ASidewaysJpegDecodedAtHalfGivesUprightCopiesWithItsProfile) {
  TempFolder folder;
  writeFile(folder / u"phone.jpg", jpegBytes(*photoLike(4032, 3024, 11), 8));
  AlbumJob job;
  job.keepPictures(true);
  ASSERT_TRUE(job.accept(folder / u"phone.jpg"));
  ASSERT_TRUE(job.open(200));
  EXPECT_EQ(job.sourceWidth(), 3024u) << "the picture's own size, upright";
  EXPECT_EQ(job.sourceHeight(), 4032u);
  job.make();
  ASSERT_EQ(job.outcome(), AlbumJob::Outcome::kMade);
  // 1/2 of the upright picture, 1.6 % short of 1536 x 2048, serves as the display copy.
  EXPECT_EQ(job.display().width, 1512u);
  EXPECT_EQ(job.display().height, 2016u);
  EXPECT_EQ(job.display().name, u"phone (1512x2016).jpg");
  EXPECT_EQ(job.large().height, 400u);
  EXPECT_EQ(job.small().height, 200u);
  for (AlbumCopy* copy : {&job.display(), &job.large(), &job.small()}) {
    ASSERT_TRUE(copy->isMade());
    testing_streams::MemoryInputStream in(std::vector<uint8_t>(copy->bytes->data(), copy->bytes->data() + copy->bytes->getCount()));
    Owned<s::image::jpg::win::Jpeg> written(s::image::jpg::win::Jpeg::create());
    ASSERT_TRUE(written->read(in));
    EXPECT_EQ(written->getWidth(), static_cast<int>(copy->width));
    EXPECT_EQ(written->getColourProfile().size(), 128u) << "the profile is carried into " << copy->width;
  }
  // Upright as the full decoding has it (orientation 8 turns the stored picture left):
  // the small copy is close to the means of the blocks of it each pixel covers, where
  // a wrong turn or mirror gives another picture.
  Owned<s::image::IEncodedImage> full(s::image::decodeImageFile(s::file::testing::pathOf(folder / u"phone.jpg").get()));
  ASSERT_EQ(full->getWidth(), 3024);
  Owned<BufferedImage> upright(full->toBufferedImage(0, nullptr));
  const album_quality::Rgb expected = album_quality::overWhite(*upright);
  const album_quality::Rgb small = album_quality::overWhite(*job.small().picture);
  album_quality::Rgb means{small.width, small.height, {}};
  for (int y = 0; y < small.height; ++y) {
    const int top = y * expected.height / small.height, bottom = (y + 1) * expected.height / small.height;
    for (int x = 0; x < small.width; ++x) {
      const int left = x * expected.width / small.width, right = (x + 1) * expected.width / small.width;
      for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (int sy = top; sy < bottom; ++sy)
          for (int sx = left; sx < right; ++sx) sum += expected.bytes[(static_cast<size_t>(sy) * expected.width + sx) * 3 + c];
        means.bytes.push_back(static_cast<uint8_t>(std::lround(sum / ((bottom - top) * (right - left)))));
      }
    }
  }
  EXPECT_GE(album_quality::psnr(small, means), 30.0);
}

}  // namespace
