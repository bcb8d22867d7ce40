#include "s/gui/TextComponent.h"

namespace s::gui {

void TextComponent::setText(std::u16string_view text) {
  text_.assign(text);
  measure();
  refreshNative();
  redraw();
}

void TextComponent::setFont(const drawer::TextFont& font) {
  if (font == font_) return;
  font_ = font;
  measure();
  redraw();
}

void TextComponent::nativeWindowCreated() {
  measure();
  Component::nativeWindowCreated();
}

void TextComponent::reset() {
  Component::reset();
  text_.reset();
  font_ = {};
}

}  // namespace s::gui
