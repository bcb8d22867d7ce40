// The About window over an in-memory store, with its window kept in memory: one window
// for every opening, its skinned frame and enlarged fonts, and its own skin choice.
#include "s/gui/dialogs/About3.h"

#include <gtest/gtest.h>

#include "s/app/win/AppBase.h"
#include "s/gui/drawer/ISkin.h"
#include "s/gui/drawer/Skinner.h"
#include "s/gui/win/Label.h"
#include "s/gui/win/Window.h"
#include "s/lang/Localizer.h"
#include "s/thread/Owned.h"
#include "s/xml/MappedData.h"

namespace s::gui::dialogs {
namespace {

using thread::Owned;

class About3Test : public ::testing::Test {
 protected:
  void SetUp() override {
    store = xml::MappedData::create();
    app.reset(app::win::AppBase::create());
    app->initialize(Owned<map::IMappedData>(store));
  }
  // The labels of the window, in the order they are laid out.
  std::vector<win::Label*> labels(IComponent& root) {
    std::vector<win::Label*> found;
    for (int i = 0; i < root.getChildCount(); ++i) {
      IComponent* child = root.getChild(i);
      if (auto* label = dynamic_cast<win::Label*>(child)) found.push_back(label);
      for (win::Label* inner : labels(*child)) found.push_back(inner);
    }
    return found;
  }
  std::u16string skinName(win::Window& window) {
    std::u16string name;
    window.invoke([&] { name = window.getSkin().getSkinName(); });
    return name;
  }

  xml::MappedData* store = nullptr;
  Owned<app::win::AppBase> app;
};

TEST_F(About3Test, OpeningAgainShowsTheSameWindow) {
  Owned<About3> about = About3::newAbout(*app);
  about->open();
  win::Window* window = about->getWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isWindowShown());
  int children = 0;
  window->invoke([&] { children = static_cast<int>(labels(*window).size()); });

  window->close();
  EXPECT_TRUE(window->isClosed());
  EXPECT_FALSE(window->isWindowShown());
  about->open();
  EXPECT_EQ(about->getWindow(), window);
  EXPECT_TRUE(window->isWindowShown());
  EXPECT_FALSE(window->isClosed());
  int again = 0;
  window->invoke([&] { again = static_cast<int>(labels(*window).size()); });
  EXPECT_EQ(again, children) << "built once";
  // Closed again, it closes like the first time (not destroyed).
  window->close();
  EXPECT_TRUE(window->hasPlatformWindow());
}

TEST_F(About3Test, TheSkinPaintsTheFrameAndTheNameAndHeadingAreLarger) {
  Owned<About3> about = About3::newAbout(*app);
  about->open();
  win::Window& window = *about->getWindow();
  EXPECT_TRUE(window.isSkinnedFrame());
  EXPECT_FALSE(window.isResizable());
  EXPECT_EQ(window.getPlacement().width, About3::kWidth);
  EXPECT_EQ(window.getPlacement().height, About3::kHeight);
  EXPECT_EQ(skinName(window), About3::kDefaultSkin);
  window.invoke([&] {
    const std::vector<win::Label*> found = labels(window);
    ASSERT_GE(found.size(), 4u);
    // The product name, the heading, then "Version:" and the version.
    EXPECT_EQ(found[0]->getText(), app->getLocalizer().getText(app->getTextBase()));
    EXPECT_EQ(found[1]->getText(), app->getLocalizer().getText(400100));
    EXPECT_TRUE(found[0]->getFont().bold);
    EXPECT_GT(found[0]->getPreferredHeight(), found[1]->getPreferredHeight());
    EXPECT_GT(found[1]->getPreferredHeight(), found[2]->getPreferredHeight());
    EXPECT_TRUE(found[2]->getFont().isPlain());
  });
}

TEST_F(About3Test, TheSkinIsTheWindowsOwnChoice) {
  const struct {
    const char16_t* stored;  // under AboutWindow\Skin; nullptr: none
    const char16_t* shown;
  } cases[] = {
      {nullptr, u"Classic LG"},
      {u"Khaki", u"Khaki"},
      {u"classic lg", u"Classic LG"},  // names compare exactly
      {u"Green2", u"Classic LG"},      // a skin of the other family
  };
  for (const auto& c : cases) {
    store->deleteKey(u"AboutWindow\\Skin");
    if (c.stored) store->setString(u"AboutWindow\\Skin", u"", c.stored);
    Owned<About3> about = About3::newAbout(*app);
    about->open();
    EXPECT_EQ(skinName(*about->getWindow()), c.shown) << (c.stored ? "stored" : "none");
  }

  // The application's choice is another value.
  store->setString(u"Skin", u"", u"Black");
  Owned<About3> about = About3::newAbout(*app);
  about->open();
  int indigo = -1;
  ASSERT_TRUE(about->getSkins()->findSkin(u"Indigo", &indigo));
  about->chooseSkin(indigo);
  EXPECT_EQ(skinName(*about->getWindow()), u"Indigo");
  EXPECT_EQ(std::u16string_view(store->getString(u"AboutWindow\\Skin", u"", u"")), u"Indigo");
  EXPECT_EQ(std::u16string_view(store->getString(u"Skin", u"", u"")), u"Black");
  about.reset();
  Owned<About3> next = About3::newAbout(*app);
  next->open();
  EXPECT_EQ(skinName(*next->getWindow()), u"Indigo");
}

}  // namespace
}  // namespace s::gui::dialogs
