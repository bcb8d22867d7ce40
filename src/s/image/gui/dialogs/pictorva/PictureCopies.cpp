#include "s/image/gui/dialogs/pictorva/PictureCopies.h"

#include <algorithm>
#include <cmath>

#include "s/image/filters/scale/ScaleFilter.h"
#include "s/image/filters/scale/SmoothedBilinearFilter.h"
#include "s/image/jpg/EncodeSetting.h"
#include "s/image/png/EncodeSetting.h"
#include "s/str/Decimal.h"

namespace s::image::gui::dialogs::pictorva {

using col::_array::ArrayU08;
using filters::scale::ScaleFilter;
using thread::Owned;
using win::BufferedImage;

void PictureCopies::fitInto(uint32_t width, uint32_t height, uint32_t maxWidth, uint32_t maxHeight,
                            uint32_t* fittedWidth, uint32_t* fittedHeight) {
  *fittedWidth = width;
  *fittedHeight = height;
  if (width == 0 || height == 0 || (width <= maxWidth && height <= maxHeight)) return;
  // The side whose limit binds harder: width / maxWidth against height / maxHeight,
  // compared crosswise in 64 bits.
  if (static_cast<uint64_t>(width) * maxHeight >= static_cast<uint64_t>(height) * maxWidth) {
    *fittedWidth = maxWidth;
    *fittedHeight = static_cast<uint32_t>(std::llround(static_cast<double>(height) * maxWidth / width));
  } else {
    *fittedHeight = maxHeight;
    *fittedWidth = static_cast<uint32_t>(std::llround(static_cast<double>(width) * maxHeight / height));
  }
  *fittedWidth = std::max<uint32_t>(*fittedWidth, 1);
  *fittedHeight = std::max<uint32_t>(*fittedHeight, 1);
}

Owned<BufferedImage> PictureCopies::scaled(const BufferedImage& source, uint32_t width, uint32_t height) {
  Owned<BufferedImage> result(source.newImage(static_cast<int>(width), static_cast<int>(height)));
  if (!result || result->getWidth() != static_cast<int>(width) || result->getHeight() != static_cast<int>(height))
    return {};
  if (width == static_cast<uint32_t>(source.getWidth()) && height == static_cast<uint32_t>(source.getHeight())) {
    source.copyTo(result.get());
    return result;
  }
  const auto& kernel = ScaleFilter::sharedKernel(filters::scale::kKernelBilinear);
  if (!ScaleFilter::resampleInto(source.view(), result->view(), kernel)) return {};
  result->setAlpha(source.hasAlpha());
  return result;
}

namespace {

// The picture resampled with the album's kernel and options (see scaledEvenly).
Owned<BufferedImage> resampledEvenly(const BufferedImage& source, uint32_t width, uint32_t height, double blockWidth) {
  Owned<BufferedImage> result(source.newImage(static_cast<int>(width), static_cast<int>(height)));
  if (!result || result->getWidth() != static_cast<int>(width) || result->getHeight() != static_cast<int>(height))
    return {};
  // The kernel's distances are in output pixels when shrinking, else in source pixels.
  const double scale = std::min(1.0, std::max(static_cast<double>(width) / source.getWidth(),
                                              static_cast<double>(height) / source.getHeight()));
  const filters::scale::SmoothedBilinearFilter kernel(blockWidth * scale);
  filters::scale::ResampleOptions options;
  options.mapping = filters::scale::PixelMapping::kCentres;
  options.filterUnchanged = blockWidth > 0.0;
  if (!ScaleFilter::resampleInto(source.view(), result->view(), kernel, options)) return {};
  result->setAlpha(source.hasAlpha());
  return result;
}

}  // namespace

Owned<BufferedImage> PictureCopies::scaledEvenly(const BufferedImage& source, uint32_t width, uint32_t height,
                                                 bool opaque, double blockWidth) {
  const bool same = width == static_cast<uint32_t>(source.getWidth()) && height == static_cast<uint32_t>(source.getHeight());
  if (same && !(blockWidth > 0.0)) return scaled(source, width, height);
  if (opaque) return resampledEvenly(source, width, height, blockWidth);
  Owned<BufferedImage> weighted(source.copyTo(nullptr));
  if (!weighted || weighted->getWidth() != source.getWidth() || weighted->getHeight() != source.getHeight()) return {};
  premultiply(*weighted);
  Owned<BufferedImage> result = resampledEvenly(*weighted, width, height, blockWidth);
  if (result) unpremultiply(*result);
  return result;
}

void PictureCopies::premultiply(BufferedImage& image) {
  for (int y = 0; y < image.getHeight(); ++y) {
    uint8_t* pixel = image.getLine(y);
    for (int x = 0; x < image.getWidth(); ++x, pixel += 4) {
      const unsigned alpha = pixel[3];
      if (alpha == 255) continue;
      // Rounded: (c x a + 127) / 255 stays within 0 .. a.
      for (int k = 0; k < 3; ++k) pixel[k] = static_cast<uint8_t>((pixel[k] * alpha + 127) / 255);
    }
  }
}

void PictureCopies::unpremultiply(BufferedImage& image) {
  for (int y = 0; y < image.getHeight(); ++y) {
    uint8_t* pixel = image.getLine(y);
    for (int x = 0; x < image.getWidth(); ++x, pixel += 4) {
      const unsigned alpha = pixel[3];
      if (alpha == 255) continue;
      for (int k = 0; k < 3; ++k) {
        // A resampled colour is at most its alpha (the same weights over values each at
        // most their alpha); clamped all the same.
        const unsigned value = alpha == 0 ? 0 : (pixel[k] * 255u + alpha / 2) / alpha;
        pixel[k] = static_cast<uint8_t>(value > 255 ? 255 : value);
      }
    }
  }
}

bool PictureCopies::isOpaque(const BufferedImage& image) {
  for (int y = 0; y < image.getHeight(); ++y) {
    const uint8_t* pixel = image.getLine(y);
    for (int x = 0; x < image.getWidth(); ++x, pixel += 4) {
      if (pixel[3] != 255) return false;
    }
  }
  return true;
}

Owned<ArrayU08> PictureCopies::bytesOf(Owned<IEncodedImage> encoded) {
  if (!encoded) return {};
  Owned<ArrayU08> bytes(ArrayU08::create());
  if (!encoded->write(*bytes)) return {};
  return bytes;
}

Owned<ArrayU08> PictureCopies::encode(BufferedImage& image, const Encoding& encoding) {
  Owned<IEncodedImage> encoded;
  if (encoding.png) {
    Owned<png::EncodeSetting> setting = thread::make<png::EncodeSetting>();
    setting->interlace = encoding.interlaced;
    encoded = setting->encodeImage(&image);
  } else {
    Owned<jpg::EncodeSetting> setting = thread::make<jpg::EncodeSetting>();
    setting->quality = encoding.quality;
    encoded = setting->encodeImage(&image);
  }
  if (encoded) encoded->setColourProfile(encoding.profile);
  return bytesOf(std::move(encoded));
}

std::u16string PictureCopies::sizedName(std::u16string_view title, uint32_t width, uint32_t height,
                                        std::u16string_view extension) {
  std::u16string name(title);
  name += u" (";
  name += str::decimal(width);
  name += u"x";
  name += str::decimal(height);
  name += u")";
  name += extension;
  return name;
}

}  // namespace s::image::gui::dialogs::pictorva
