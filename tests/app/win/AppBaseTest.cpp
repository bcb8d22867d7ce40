// The application object's portable parts over an in-memory store: the pictures it
// carries, decoded on demand, and the skin choice checked against a skin set, for the
// application and for a window with skins of its own.
#include "s/app/win/AppBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "s/app/ISkinSet.h"
#include "s/app/win/AppWindow.h"
#include "s/image/jpg/win/Jpeg.h"
#include "s/image/win/BufferedImage.h"
#include "s/thread/Owned.h"
#include "s/xml/MappedData.h"

namespace s::app::win {
namespace {

using thread::Owned;

// A skin set of names only, noting every selection that changed its current skin.
class NamedSkins final : public ISkinSet {
 public:
  explicit NamedSkins(std::vector<std::u16string> names) : names_(std::move(names)) {}
  bool hasSkinNamed(std::u16string_view name) const override {
    for (const std::u16string& known : names_) {
      if (known == name) return true;
    }
    return false;
  }
  std::u16string_view getCurrentSkinName() const override { return current_; }
  bool selectSkinNamed(std::u16string_view name) override {
    if (!hasSkinNamed(name)) return false;
    if (name != current_) selected.emplace_back(name);
    current_ = name;
    return true;
  }
  std::vector<std::u16string> selected;

 private:
  std::vector<std::u16string> names_;
  std::u16string current_;
};

class AppBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store = xml::MappedData::create();
    app.reset(AppBase::create());
  }
  void initialize() { app->initialize(Owned<map::IMappedData>(store)); }

  xml::MappedData* store = nullptr;
  Owned<AppBase> app;
  NamedSkins skins{{u"White", u"Khaki", u"Classic LG"}};
};

TEST_F(AppBaseTest, ThePicturesAreDecodedIntoNewImagesEachTime) {
  initialize();
  ASSERT_NE(app->getPicture131(), nullptr);
  ASSERT_NE(app->getPicture132(), nullptr);
  Owned<image::win::BufferedImage> wide = app->decodePicture131();
  Owned<image::win::BufferedImage> again = app->decodePicture131();
  Owned<image::win::BufferedImage> tall = app->decodePicture132();
  ASSERT_TRUE(wide && again && tall);
  EXPECT_NE(wide.get(), again.get());
  EXPECT_EQ(wide->getWidth(), 700);
  EXPECT_EQ(wide->getHeight(), 230);
  EXPECT_EQ(tall->getWidth(), 230);
  EXPECT_EQ(tall->getHeight(), 700);
}

TEST_F(AppBaseTest, TheSavedSkinIsOneOfTheSetsOrTheDefault) {
  const struct {
    const char16_t* stored;  // nullptr: none
    const char16_t* saved;
  } cases[] = {
      {nullptr, u"Classic LG"},
      {u"Khaki", u"Khaki"},
      {u"khaki", u"Classic LG"},  // names compare exactly
      {u"Indigo", u"Classic LG"},  // not in the set
  };
  initialize();
  app->setDefaultSkinName(u"Classic LG");
  for (const auto& c : cases) {
    store->deleteKey(u"Skin");
    if (c.stored) app->setSavedSkin(c.stored);
    EXPECT_EQ(app->getSavedSkin(), c.stored ? c.stored : u"Classic LG") << "without a set";
    app->attachSkins(&skins);
    EXPECT_EQ(app->getSavedSkin(), c.saved);
    app->attachSkins(nullptr);
  }
  EXPECT_FALSE(app->hasSkins());
}

TEST_F(AppBaseTest, StartingUpSelectsTheSavedSkinInTheSet) {
  store->setString(u"Skin", u"", u"Khaki");
  app->attachSkins(&skins);
  initialize();
  EXPECT_EQ(skins.getCurrentSkinName(), u"Khaki");
  app->selectSavedSkin();
  EXPECT_EQ(skins.selected, (std::vector<std::u16string>{u"Khaki"})) << "selected once";
}

TEST_F(AppBaseTest, AWindowWithSkinsOfItsOwnKeepsItsOwnChoice) {
  initialize();
  app->attachSkins(&skins);
  app->setSavedSkin(u"White");
  store->setString(u"AboutWindow\\Skin", u"", u"Khaki");
  Owned<AppWindow> about(AppWindow::create());
  about->setUp(app.get(), u"AboutWindow", app->getTextBase(), 340, 285, u"Close");
  NamedSkins own{{u"Khaki", u"Classic LG"}};
  about->setOwnSkins(&own, true, u"Classic LG");
  EXPECT_TRUE(about->hasOwnSkins());
  EXPECT_EQ(own.getCurrentSkinName(), u"Khaki") << "the saved skin selected";
  about->setSkin(u"Classic LG");
  EXPECT_EQ(about->getSkin(), u"Classic LG");
  EXPECT_EQ(app->getSavedSkin(), u"White") << "the application's choice is apart";
  store->setString(u"AboutWindow\\Skin", u"", u"White");  // not one of the window's
  EXPECT_EQ(about->getSkin(), u"Classic LG");

  // Without skins of its own a window follows the application.
  Owned<AppWindow> main(AppWindow::create());
  main->setUp(app.get(), u"MainWindow", app->getTextBase(), 250, 250, u"Close");
  main->setOwnSkins(&own, false, u"Classic LG");
  EXPECT_FALSE(main->hasOwnSkins());
  EXPECT_EQ(main->getSkin(), u"White");
  main->setSkin(u"Khaki");
  EXPECT_EQ(app->getSavedSkin(), u"Khaki");
}

}  // namespace
}  // namespace s::app::win
