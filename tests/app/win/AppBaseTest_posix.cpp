// The application object on Linux: the XML save data it opens on request.
#include "s/app/win/AppBase.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "s/app/SaveDataStore.h"
#include "s/thread/Owned.h"

namespace s::app::win {
namespace {

TEST(AppBase, TheFileSaveDataIsTheUsersXmlStore) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pictorva-file-save-data";
  std::filesystem::remove_all(folder);
  const char* previous = getenv("XDG_CONFIG_HOME");
  const std::string kept = previous ? previous : "";
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  {
    thread::Owned<map::IMappedData> store = AppBase::openFileSaveData();
    ASSERT_TRUE(store);
    store->setString(u"MainWindow\\View", u"ConvertTo", u"Flat");
    EXPECT_TRUE(store->flush());
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "pictorva" / "SaveData.xml"));
  thread::Owned<map::IMappedData> again = AppBase::openFileSaveData();
  EXPECT_EQ(std::u16string_view(again->getString(u"MainWindow\\View", u"ConvertTo", u"")), u"Flat");
  if (previous) {
    setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace s::app::win
