// The album's copies of the files named against ImageMagick's (see
// tests/image/gui/dialogs/pictorva/AlbumQuality.h): one line per copy, then the
// distribution of the PSNRs and the copies below the threshold, each with how well
// the two full decodings of its file agree.
//
//   album_quality [--row-height H] [--below DB] FILE...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "image/gui/dialogs/pictorva/AlbumQuality.h"

namespace {

struct Line {
  std::string file;
  album_quality::Measured copy;
};

double percentile(const std::vector<double>& sorted, double fraction) {
  if (sorted.empty()) return NAN;
  const size_t at = static_cast<size_t>(std::lround(fraction * static_cast<double>(sorted.size() - 1)));
  return sorted[at];
}

}  // namespace

int main(int argc, char** argv) {
  int rowHeight = 200;
  double below = 35.0;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--row-height") == 0 && i + 1 < argc) {
      rowHeight = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--below") == 0 && i + 1 < argc) {
      below = std::atof(argv[++i]);
    } else {
      files.emplace_back(argv[i]);
    }
  }
  std::vector<Line> lines;
  for (const std::string& file : files) {
    for (const album_quality::Measured& copy : album_quality::measure(file, rowHeight)) {
      std::printf("%s\t%s\t%dx%d\t%.2f\n", file.c_str(), copy.copy.c_str(), copy.width, copy.height, copy.psnr);
      std::fflush(stdout);
      lines.push_back({file, copy});
    }
  }
  std::vector<double> values;
  int unmeasured = 0;
  for (const Line& line : lines) {
    if (std::isnan(line.copy.psnr)) {
      ++unmeasured;
    } else {
      values.push_back(line.copy.psnr);
    }
  }
  std::sort(values.begin(), values.end());
  std::printf("# %zu copies of %zu files measured, %d not (ImageMagick gave no picture)\n", values.size(),
              files.size(), unmeasured);
  if (!values.empty()) {
    std::printf("# PSNR dB: min %.2f, 5%% %.2f, 25%% %.2f, median %.2f, 75%% %.2f, max %.2f\n", values.front(),
                percentile(values, 0.05), percentile(values, 0.25), percentile(values, 0.5), percentile(values, 0.75),
                values.back());
  }
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.copy.psnr < b.copy.psnr; });
  // A copy below the threshold is shown with the agreement of the two decodings of its
  // file: where they differ already, the copy cannot agree better.
  int shown = 0;
  for (const Line& line : lines) {
    if (!(line.copy.psnr < below)) continue;
    if (shown++ == 0) std::printf("# below %.1f dB (copy, decodings at full size, file, copy, size):\n", below);
    std::printf("#   %.2f\t%.2f\t%s\t%s\t%dx%d\n", line.copy.psnr, album_quality::decodingPsnr(line.file),
                line.file.c_str(), line.copy.copy.c_str(), line.copy.width, line.copy.height);
  }
  return 0;
}
