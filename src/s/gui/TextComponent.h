#pragma once
// A leaf that shows a text and takes its size from it (labels, buttons, check boxes,
// text fields): setting the text (or its font) measures it again, in the native
// window's font as the component's font scales it, and tells the native window.
#include <string_view>

#include "s/gui/Component.h"
#include "s/str/strbuffer/StrBuffer.h"

namespace s::gui {

class TextComponent : public Component {
 public:
  void setText(std::u16string_view text);
  std::u16string_view getText() const { return text_.view(); }
  // The font of the text: the toolkit's by default; labels paint in it.
  void setFont(const drawer::TextFont& font);
  const drawer::TextFont& getFont() const { return font_; }
  void reset() override;

 protected:
  void nativeWindowCreated() override;
  // The content sizes for a text of this extent (extent.height is the line height).
  virtual void measured(Size extent) = 0;
  // Measures the text again.
  void measure() { measured(measureText(text_.view(), font_)); }

  str::strbuffer::StrBuffer text_;
  drawer::TextFont font_;
};

}  // namespace s::gui
