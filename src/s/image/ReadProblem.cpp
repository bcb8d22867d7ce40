#include "s/image/ReadProblem.h"

namespace s::image {

ReadProblem ReadProblem::damaged(int64_t width, int64_t height) {
  ReadProblem problem;
  problem.kind = Kind::kDamaged;
  problem.width = width;
  problem.height = height;
  return problem;
}

ReadProblem ReadProblem::tooLarge(int64_t width, int64_t height, int64_t limit) {
  ReadProblem problem = damaged(width, height);
  problem.kind = Kind::kTooLarge;
  problem.limit = limit;
  return problem;
}

ReadProblem ReadProblem::tooManyFramePixels(int64_t pixels, int64_t limit) {
  ReadProblem problem;
  problem.kind = Kind::kTooManyFramePixels;
  problem.pixels = pixels;
  problem.limit = limit;
  return problem;
}

ReadProblem ReadProblem::unsupported(std::u16string_view variant, int64_t width, int64_t height) {
  ReadProblem problem = damaged(width, height);
  problem.kind = Kind::kUnsupported;
  problem.variant = variant;
  return problem;
}

ReadProblem ReadProblem::animationCut(int64_t frames, int64_t width, int64_t height) {
  ReadProblem problem = damaged(width, height);
  problem.kind = Kind::kAnimationCut;
  problem.limit = frames;
  return problem;
}

const char* ReadProblem::kindName(Kind kind) {
  switch (kind) {
    case Kind::kNone: return "none";
    case Kind::kDamaged: return "damaged";
    case Kind::kTooLarge: return "too large";
    case Kind::kTooManyFramePixels: return "too many frame pixels";
    case Kind::kUnsupported: return "unsupported";
    case Kind::kAnimationCut: return "animation cut";
  }
  return "?";
}

}  // namespace s::image
