// Another running copy of the program is found by its window's caption: the search
// the application object makes, over a real window of this process (needs a window
// system, as the other tests of real windows do).
#include <windows.h>

#include <gtest/gtest.h>

#include "s/app/win/AppBase.h"

namespace s::app::win {
namespace {

TEST(AppBase, AnotherCopysWindowIsFoundByTheBeginningOfItsCaption) {
  HWND window = CreateWindowExW(0, L"STATIC", L"Tarn Pictorva v1.23", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  const uint32_t self = GetCurrentProcessId();
  for (bool onDesktop : {false, true}) {
    EXPECT_EQ(AppBase::findWindowOf(self, u"tarn pictorva", onDesktop), window) << onDesktop;
    EXPECT_EQ(AppBase::findWindowOf(self, u"Tarn Pictorva v1.23", onDesktop), window);
    EXPECT_EQ(AppBase::findWindowOf(self, u"", onDesktop), window) << "any caption";
    EXPECT_EQ(AppBase::findWindowOf(self, u"Pictorva", onDesktop), nullptr) << "not its beginning";
    EXPECT_EQ(AppBase::findWindowOf(self, u"Tarn Pictorva v1.23 beta", onDesktop), nullptr);
  }
  DestroyWindow(window);
  EXPECT_EQ(AppBase::findWindowOf(self, u"Tarn Pictorva", false), nullptr);
}

}  // namespace
}  // namespace s::app::win
