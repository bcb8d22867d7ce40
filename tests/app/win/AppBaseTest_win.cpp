// The application object on Windows: the program's icon set (the test program carries
// the program's resources) and the first-run flag of a registry key.
#include "s/app/win/AppBase.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "reg/RegistryTestKey.h"
#include "s/archive/ProgramResourceIds.h"
#include "s/archive/icon/Archive.h"
#include "s/image/ico/win/IconImage.h"
#include "s/image/win/BufferedImage.h"
#include "s/thread/Owned.h"
#include "s/xml/MappedData.h"

namespace s::app::win {
namespace {

using thread::Owned;

TEST(AppBase, TheIconsAreTheIconSetsNearestEntries) {
  Owned<AppBase> app(AppBase::create());
  app->initialize(Owned<map::IMappedData>(xml::MappedData::create()));
  // The program icon holds 16, 32, 48 and 256 pixels at 32 bits.
  ASSERT_EQ(app->getIconSet()->getEntryCount(), 4);
  Owned<image::ico::win::IconImage> small = app->getIcon16();
  Owned<image::ico::win::IconImage> large = app->getIcon32();
  ASSERT_TRUE(small && large);
  EXPECT_EQ(small->getWidth(), 16);
  EXPECT_EQ(small->getBitCount(), 32);
  EXPECT_EQ(large->getWidth(), 32);
  HICON handle = static_cast<HICON>(small->createIconHandle());
  EXPECT_NE(handle, nullptr);
  if (handle) DestroyIcon(handle);
  // 48 x 48 lies nearest to 64 x 64 by area (2304 from 4096, 256 x 256 much farther).
  Owned<image::win::BufferedImage> picture = app->getIcon64();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->getWidth(), 48);
  EXPECT_EQ(picture->getHeight(), 48);

  Owned<archive::icon::Archive> group = app->loadIcon(archive::program::kIconGroup);
  EXPECT_EQ(group->getEntryCount(), 4);
  EXPECT_NE(group.get(), app->getIconSet());
  EXPECT_EQ(app->loadIcon(4321)->getEntryCount(), 0);
}

TEST(AppBase, TheFirstRunFlagIsTakenOnce) {
  reg::testing::RegistryTestKey key;
  EXPECT_FALSE(AppBase::takeFirstRunFlag(key.path())) << "no key";
  key.key()->setU32(u"Silent", 1);
  EXPECT_TRUE(AppBase::takeFirstRunFlag(key.path()));
  EXPECT_EQ(key.key()->getU32(u"Silent", 7), 0u);
  EXPECT_FALSE(AppBase::takeFirstRunFlag(key.path())) << "cleared";
  key.key()->setString(u"Silent", u"yes");  // 8 bytes, not a 4-byte value
  EXPECT_FALSE(AppBase::takeFirstRunFlag(key.path()));
  key.key()->setU64(u"Silent", 1);
  EXPECT_FALSE(AppBase::takeFirstRunFlag(key.path()));
}

}  // namespace
}  // namespace s::app::win
