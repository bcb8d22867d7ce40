#pragma once
// The album's copies of a picture against ImageMagick's: each copy's pixels as they
// were encoded (an animation's first frame), put over white, compared by their PSNR with
// `convert FILE -auto-orient -filter Triangle -resize WxH!` of the fully decoded file,
// also put over white. Used by the album's quality tests and by
// bench/album_quality over the benchmark's photographs and the shared test data.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "s/file/win/PathWin.h"
#include "s/image/IEncodedImage.h"
#include "s/image/ImageFormat.h"
#include "s/image/gui/dialogs/pictorva/AlbumJob.h"
#include "s/image/win/BufferedImage.h"
#include "s/image/win/BufferedImageSet.h"
#include "s/thread/Owned.h"

namespace album_quality {

// 8-bit red, green, blue per pixel, top row first.
struct Rgb {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;
  bool empty() const { return bytes.empty(); }
};

inline Rgb overWhite(const s::image::win::BufferedImage& image) {
  Rgb rgb{image.getWidth(), image.getHeight(), {}};
  rgb.bytes.reserve(static_cast<size_t>(rgb.width) * static_cast<size_t>(rgb.height) * 3);
  for (int y = 0; y < rgb.height; ++y) {
    const uint8_t* pixel = image.getLine(y);
    for (int x = 0; x < rgb.width; ++x, pixel += 4) {
      const double alpha = image.hasAlpha() ? pixel[3] / 255.0 : 1.0;
      for (int k : {2, 1, 0}) rgb.bytes.push_back(static_cast<uint8_t>(std::lround(pixel[k] * alpha + 255.0 * (1 - alpha))));
    }
  }
  return rgb;
}

// The file's first picture, upright, resized to exactly width x height with the
// triangle filter (resize false: at its own size, which must be width x height) and
// put over white; empty when convert failed (or is missing).
inline Rgb magickResized(const std::string& file, int width, int height, bool resize = true) {
  Rgb rgb{width, height, {}};
#ifndef _WIN32
  const std::string size = std::to_string(width) + "x" + std::to_string(height) + "!";
  // A GIF's first frame as shown: composed onto the canvas, as the album composes it.
  const bool gif = std::filesystem::path(file).extension() == ".gif" || std::filesystem::path(file).extension() == ".GIF";
  const std::string frame = gif ? "' -coalesce -delete 1--1" : "[0]'";
  const std::string command = "convert '" + file + frame + " -auto-orient " +
                              (resize ? "-filter Triangle -resize " + size : std::string()) +
                              " -background white -alpha remove -alpha off -depth 8 rgb:- 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return rgb;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) rgb.bytes.insert(rgb.bytes.end(), chunk, chunk + got);
  if (pclose(pipe) != 0 || rgb.bytes.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
    rgb.bytes.clear();
#else
  (void)file;
#endif
  return rgb;
}

// In decibels over 255; infinity for equal pictures, NaN when the sizes differ.
inline double psnr(const Rgb& a, const Rgb& b) {
  if (a.width != b.width || a.height != b.height || a.bytes.size() != b.bytes.size() || a.bytes.empty())
    return std::numeric_limits<double>::quiet_NaN();
  double sum = 0;
  for (size_t i = 0; i < a.bytes.size(); ++i) {
    const double difference = static_cast<double>(a.bytes[i]) - static_cast<double>(b.bytes[i]);
    sum += difference * difference;
  }
  if (sum == 0) return std::numeric_limits<double>::infinity();
  return 10.0 * std::log10(255.0 * 255.0 * static_cast<double>(a.bytes.size()) / sum);
}

// Our decoding of the file's first picture (an animation's first frame composed)
// against ImageMagick's, both over white: what a copy can agree to at best. NaN when
// either has no picture or the sizes differ.
inline double decodingPsnr(const std::string& file) {
  s::thread::Owned<s::file::win::PathWin> path(s::file::win::PathWin::fromText(std::filesystem::path(file).u16string()));
  s::thread::Owned<s::image::IEncodedImage> codec(s::image::decodeImageFile(path.get()));
  s::thread::Owned<s::image::win::BufferedImageSet> set(codec ? codec->toImageSet(0) : nullptr);
  if (set && set->isAnimated()) set = set->composeFrames();
  if (!set || set->getCount() == 0 || set->getWidth() <= 0) return std::numeric_limits<double>::quiet_NaN();
  const Rgb ours = overWhite(*set->getImage(0));
  return psnr(ours, magickResized(file, ours.width, ours.height, false));
}

struct Measured {
  std::string copy;  // "display", "2x" or "1x"
  int width = 0;
  int height = 0;
  double psnr = 0;   // NaN: ImageMagick gave no picture of that size
};

// The album's copies of the file for rows of rowHeight pixels, each measured; none
// when the album makes none.
inline std::vector<Measured> measure(const std::string& file, int rowHeight) {
  using s::image::gui::dialogs::pictorva::AlbumCopy;
  using s::image::gui::dialogs::pictorva::AlbumJob;
  std::vector<Measured> measured;
  AlbumJob job;
  job.keepPictures(true);
  if (!job.accept(std::filesystem::path(file).u16string()) || !job.open(rowHeight)) return measured;
  job.make();
  const std::pair<const char*, AlbumCopy*> copies[] = {
      {"display", &job.display()}, {"2x", &job.large()}, {"1x", &job.small()}};
  for (const auto& [name, copy] : copies) {
    if (!copy->isMade() || !copy->picture) continue;
    const Rgb ours = overWhite(*copy->picture);
    measured.push_back({name, ours.width, ours.height, psnr(ours, magickResized(file, ours.width, ours.height))});
  }
  return measured;
}

}  // namespace album_quality
