#pragma once
// The font a text is shown in: the toolkit's font (the system's message font), scaled
// by a percentage and optionally bold. Headings use a larger one; every other text
// keeps the plain default.
namespace s::gui::drawer {

struct TextFont {
  int percent = 100;  // of the toolkit font's height
  bool bold = false;

  bool isPlain() const { return percent == 100 && !bold; }
  bool operator==(const TextFont&) const = default;
};

}  // namespace s::gui::drawer
