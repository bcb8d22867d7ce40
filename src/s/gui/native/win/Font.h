#pragma once
// The font of the toolkit's windows: the system's message font, created once per
// process and kept until it ends; and its scaled or bold forms (TextFont), each made
// on first use and kept alike.
#include <string_view>

#include "s/gui/Geometry.h"
#include "s/gui/drawer/TextFont.h"

namespace s::gui::native::win {

// The font (an HFONT).
void* toolkitFont(const drawer::TextFont& font = {});
// The extent of text on one line in the toolkit font; the height is the font's line
// height, also for an empty text.
Size measureInToolkitFont(std::u16string_view text, const drawer::TextFont& font = {});

}  // namespace s::gui::native::win
