#include "s/gui/dialogs/About3.h"

#include <string>

#include "s/app/win/AppBase.h"
#include "s/app/win/AppWindow.h"
#include "s/file/Shell.h"
#include "s/gui/drawer/Skinner.h"
#include "s/gui/win/Box.h"
#include "s/gui/win/Button.h"
#include "s/gui/win/Label.h"
#include "s/gui/win/MenuEx.h"
#include "s/gui/win/Spacer.h"
#include "s/gui/win/Window.h"
#include "s/lang/Localizer.h"

namespace s::gui::dialogs {

namespace {

using namespace s::gui::win;

constexpr int32_t kHeadingText = 400100;
constexpr int32_t kVersionLabel = 400010;
constexpr int32_t kUpdatedLabel = 400020;
constexpr int32_t kAddressLabel = 400080;
constexpr int32_t kCloseText = 400120;
constexpr int32_t kAddressText = 101000;
constexpr int32_t kVersionOffset = 10;
constexpr int32_t kUpdatedOffset = 20;
// Commands of the skin menu: the first skin's, then one per skin.
constexpr int kFirstSkinCommand = 1;

// A row: a label and its value.
Box* newLine(Label* label, IComponent* value) {
  Box* row = Box::newBox(100, -1, 0, 1, 6, 0, 0, 0, IBox::kRow);
  row->add(label);
  row->add(value);
  return row;
}

}  // namespace

About3::About3() = default;

About3::~About3() { reset(); }

void About3::reset() {
  if (app_) app_->getLocalizer().removeListener(this);
  // The window first: its thread ends before the skins it paints with go.
  window_.reset();
  skins_.reset();
  record_.reset();
  app_ = nullptr;
  skinMenu_ = nullptr;
  name_ = heading_ = versionLabel_ = version_ = updatedLabel_ = updated_ = addressLabel_ = link_ = nullptr;
  close_ = nullptr;
}

thread::Owned<About3> About3::newAbout(app::win::AppBase& app) {
  thread::Owned<About3> about(create());
  about->app_ = &app;
  return about;
}

void About3::open() {
  if (!window_) {
    window_.reset(Window::create());
    if (!window_->hasPlatformWindow()) return;
    window_->invoke([this] { build(); });
    app_->getLocalizer().addListener(this);
  }
  // A closed About window was only hidden: the same one comes back.
  window_->show(true, true);
}

void About3::build() {
  record_.reset(app::win::AppWindow::create());
  record_->setUp(app_, kWindowName, app_->getTextBase(), kWidth, kHeight, Window::kClose);
  skins_.reset(drawer::Skinner::newSkinner(drawer::Skinner::kFamilyThinWindow));
  record_->setOwnSkins(skins_.get(), true, kDefaultSkin);
  skins_->addListener(this);

  // The skin before the frame: the frame's shape is the skin's.
  window_->setSkin(skins_->getCurrentSkin());
  window_->setSkinnedFrame(true);
  window_->setResizable(false);
  window_->setMaximizeBox(false);
  window_->setMinimizeBox(false);
  window_->setTaskbarButton(false);
  window_->setWindowRecord(record_.get());
  // The record keeps where the window was; its size is its own.
  Rect placement = window_->getPlacement();
  placement.width = kWidth;
  placement.height = kHeight;
  window_->setPlacement(placement);

  Box* content = Box::newBox(100, 100, 0, 0, 0, 6, 16, 12, IBox::kColumn);
  name_ = Label::newLabel();
  name_->setFont({kNamePercent, true});
  heading_ = Label::newLabel();
  heading_->setFont({kHeadingPercent, true});
  content->add(name_);
  content->add(heading_);
  content->add(Spacer::newSpacer(true, 8));
  versionLabel_ = Label::newLabel();
  version_ = Label::newLabel();
  content->add(newLine(versionLabel_, version_));
  updatedLabel_ = Label::newLabel();
  updated_ = Label::newLabel();
  content->add(newLine(updatedLabel_, updated_));
  addressLabel_ = Label::newLabel();
  link_ = Label::newLabel();
  link_->setLinkMode(true);
  link_->addListener(this);
  content->add(newLine(addressLabel_, link_));

  Box* buttons = Box::newBox(100, 100, 2, 2, 0, 0, 0, 0, IBox::kRow);
  close_ = Button::create();
  close_->setFixedWidth(80, false);
  buttons->add(close_);
  content->add(buttons);
  window_->addClosingSource(close_);
  close_->addListener(window_.get());
  window_->add(content);
  buildSkinMenu();
  applyTexts();
  applySkin();
}

void About3::buildSkinMenu() {
  skinMenu_ = MenuEx::create();
  for (int i = 0; i < skins_->getSkinCount(); ++i) skinMenu_->addItem(kFirstSkinCommand + i, skins_->getSkinName(i));
  skinMenu_->addListener(this);
  window_->setPopupMenu(skinMenu_);
}

void About3::applyTexts() {
  lang::Localizer& localizer = app_->getLocalizer();
  auto text = [&localizer](int32_t id) { return std::u16string(localizer.getText(id)); };
  const int32_t textBase = app_->getTextBase();
  window_->setTitle(text(kHeadingText));
  name_->setText(text(textBase));
  heading_->setText(text(kHeadingText));
  versionLabel_->setText(text(kVersionLabel));
  version_->setText(text(textBase + kVersionOffset));
  updatedLabel_->setText(text(kUpdatedLabel));
  updated_->setText(text(textBase + kUpdatedOffset));
  addressLabel_->setText(text(kAddressLabel));
  link_->setText(text(kAddressText));
  close_->setText(text(kCloseText));
  window_->layout();
}

void About3::applySkin() {
  window_->setSkin(skins_->getCurrentSkin());
  for (int i = 0; i < skins_->getSkinCount(); ++i) skinMenu_->setChecked(kFirstSkinCommand + i, i == skins_->getCurrentIndex());
  window_->redraw();
}

void About3::chooseSkin(int index) {
  if (!window_ || index < 0 || index >= skins_->getSkinCount()) return;
  window_->invoke([this, index] {
    const std::u16string name(skins_->getSkinName(index));
    record_->setSkin(name);
    skins_->selectSkinNamed(name);
  });
}

void About3::onEvent(base::IObject* source, int eventType) {
  if (source == static_cast<base::IObject*>(link_)) {
    file::Shell::open(link_->getText());
  } else if (source == static_cast<base::IObject*>(skins_.get()) && eventType == drawer::Skinner::kEventSkinChanged) {
    applySkin();
  } else if (source == static_cast<base::IObject*>(skinMenu_) && eventType == MenuEx::kEventCommand) {
    chooseSkin(skinMenu_->getCommand() - kFirstSkinCommand);
  } else if (source == static_cast<base::IObject*>(&app_->getLocalizer())) {
    // The language was changed on another window's thread.
    window_->invoke([this] { applyTexts(); window_->redraw(); });
  }
}

}  // namespace s::gui::dialogs
