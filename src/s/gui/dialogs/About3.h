#pragma once
// About3: the program's "Version Information" window ("AboutWindow", 340 × 285): the
// product name and the heading in enlarged fonts, the version and the date of the
// last update, the web address as a link, and a Close button, in a frame the window's
// skin paints (family "ThinWindow"; no platform frame or caption: the window is
// dragged by its background). Its right-click menu lists the skins; the choice is
// kept as the window's own ("AboutWindow\Skin"), "Classic LG" until one is made.
//
// The window is made on the first open() and kept: closing hides it, and every later
// open() shows the same window again in front. Its texts follow the program's
// language. The window keeps its position in its own record ("AboutWindow\View").
//
// Threads. open() and chooseSkin() may be called from any thread; the window's events
// run on its own thread.
#include <cstdint>
#include <string_view>
#include <vector>

#include "s/base/IObject.h"
#include "s/gui/events/IEventListener.h"
#include "s/thread/IPoolable.h"
#include "s/thread/Owned.h"
#include "s/thread/Pool.h"

namespace s::app::win {
class AppBase;
class AppWindow;
}  // namespace s::app::win
namespace s::gui::drawer {
class Skinner;
}
namespace s::gui::win {
class Label;
class Button;
class MenuEx;
class Window;
}  // namespace s::gui::win

namespace s::gui::dialogs {

class About3Bases : public events::IEventListener, public base::IObject, public thread::IPoolable {};

class About3 final : public thread::PooledObject<About3, About3Bases> {
 public:
  static constexpr char16_t kRegistrationName[] = u"s_gui_dialogs_About3";
  static constexpr char16_t kWindowName[] = u"AboutWindow";
  static constexpr char16_t kDefaultSkin[] = u"Classic LG";
  static constexpr int kWidth = 340;
  static constexpr int kHeight = 285;
  // The product name's and the heading's fonts, in percent of the window's font.
  static constexpr int kNamePercent = 200;
  static constexpr int kHeadingPercent = 140;

  About3();
  ~About3() override;
  void reset() override;

  // An About window of the application (its texts: the product's at the text base
  // + 0, + 10, + 20; its store keeps the window's record); app must outlive it.
  static thread::Owned<About3> newAbout(app::win::AppBase& app);
  // Makes the window on the first call; shows it in front.
  void open();
  win::Window* getWindow() const { return window_.get(); }
  drawer::Skinner* getSkins() const { return skins_.get(); }
  // Paints the window with the skin at index of its skin list and keeps the choice.
  void chooseSkin(int index);

  void onEvent(base::IObject* source, int eventType) override;

 private:
  void build();
  void buildSkinMenu();
  void applyTexts();
  void applySkin();

  app::win::AppBase* app_ = nullptr;
  thread::Owned<app::win::AppWindow> record_;
  thread::Owned<drawer::Skinner> skins_;
  thread::Owned<win::Window> window_;
  win::MenuEx* skinMenu_ = nullptr;  // owned by the window
  win::Label* name_ = nullptr;
  win::Label* heading_ = nullptr;
  win::Label* versionLabel_ = nullptr;
  win::Label* version_ = nullptr;
  win::Label* updatedLabel_ = nullptr;
  win::Label* updated_ = nullptr;
  win::Label* addressLabel_ = nullptr;
  win::Label* link_ = nullptr;
  win::Button* close_ = nullptr;
};

}  // namespace s::gui::dialogs
