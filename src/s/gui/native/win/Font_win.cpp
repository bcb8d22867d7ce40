#include <windows.h>

#include <mutex>
#include <utility>
#include <vector>

#include "s/base/win/Scoped_win.h"
#include "s/gui/native/win/Font.h"

namespace s::gui::native::win {

namespace {

LOGFONTW messageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return metrics.lfMessageFont;
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  return font;
}

HFONT plainFont() {
  static HFONT font = [] {
    const LOGFONTW description = messageFont();
    if (HFONT created = CreateFontIndirectW(&description)) return created;
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }();
  return font;
}

// The other fonts, made on first use; windows on several threads paint with them.
HFONT scaledFont(const drawer::TextFont& font) {
  static std::mutex lock;
  static std::vector<std::pair<drawer::TextFont, HFONT>> made;
  const std::lock_guard<std::mutex> guard(lock);
  for (const auto& [key, handle] : made) {
    if (key == font) return handle;
  }
  LOGFONTW description = messageFont();
  // lfHeight is negative for a character height, positive for a cell height: either
  // scales alike.
  description.lfHeight = MulDiv(description.lfHeight, font.percent, 100);
  if (font.bold) description.lfWeight = FW_BOLD;
  HFONT created = CreateFontIndirectW(&description);
  if (!created) return plainFont();
  made.emplace_back(font, created);
  return created;
}

}  // namespace

void* toolkitFont(const drawer::TextFont& font) { return font.isPlain() ? plainFont() : scaledFont(font); }

Size measureInToolkitFont(std::u16string_view text, const drawer::TextFont& font) {
  const base::win::WindowDc screen;
  const base::win::SelectedObject selected(screen.get(), static_cast<HFONT>(toolkitFont(font)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen.get(), &metrics);
  SIZE extent{};
  if (!text.empty()) {
    GetTextExtentPoint32W(screen.get(), reinterpret_cast<LPCWSTR>(text.data()), static_cast<int>(text.size()),
                          &extent);
  }
  return {static_cast<int>(extent.cx), static_cast<int>(metrics.tmHeight)};
}

}  // namespace s::gui::native::win
