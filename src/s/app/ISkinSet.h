#pragma once
// A set of named skins with one of them current, as the application object and the
// window records see it (the toolkit's Skinner is one). A saved skin choice is a
// name; it counts only when the set has a skin of exactly that name.
#include <string_view>

namespace s::app {

class ISkinSet {
 public:
  virtual ~ISkinSet() = default;
  // The set has a skin named exactly name.
  virtual bool hasSkinNamed(std::u16string_view name) const = 0;
  // The current skin's name; empty when none is current.
  virtual std::u16string_view getCurrentSkinName() const = 0;
  // Makes the skin named name current and tells the set's listeners; nothing when it
  // is current already. False when the set has no such skin.
  virtual bool selectSkinNamed(std::u16string_view name) = 0;
};

}  // namespace s::app
