#pragma once
// AppBase: the program's application object. It owns what every window of the
// program shares: the save-data store, the language packs, the command line, the
// program icon set and the two pictures the skins use, and the executable's path.
//
// Start-up (initialize) opens everything in a fixed order: command line, executable
// path and resources, icon set (icon group 128), localizer (resource "IDR_XML" 130,
// selected by the system language), pictures ("IDR_JPG" 131 and 132), then the
// registry store, where it writes the software id and the version and selects the
// saved language. A resource that is missing leaves its part empty; start-up goes on.
//
// Another running copy of the program is found by its executable path; its window is
// the one whose caption is a prefix of the program's title in any language. Finding
// it signals it (message 1027: come to the front).
#include <cstdint>
#include <string>
#include <string_view>

#include "s/app/IAppBase.h"
#include "s/base/IObject.h"
#include "s/map/IMappedData.h"
#include "s/thread/IPoolable.h"
#include "s/thread/Owned.h"
#include "s/thread/Pool.h"

namespace s::archive::dll::win {
class Archive;
}
namespace s::archive::icon {
class Archive;
}
namespace s::image::ico::win {
class IconImage;
}
namespace s::image::jpg::win {
class Jpeg;
}
namespace s::image::win {
class BufferedImage;
}
namespace s::lang {
class Localizer;
}
namespace s::process::commandline::win {
class CommandLine;
}

namespace s::app {
class ISkinSet;
}

namespace s::app::win {

class AppBaseBases : public IAppBase, public base::IObject, public thread::IPoolable {};

class AppBase final : public thread::PooledObject<AppBase, AppBaseBases> {
 public:
  static constexpr char16_t kRegistrationName[] = u"s_app_win_AppBase";
  static constexpr int32_t kTextBase = 500000;
  static constexpr int32_t kVersionOffset = 10;
  static constexpr int32_t kSoftwarePageOffset = 3;
  static constexpr int32_t kSoftwareIdText = 300000;
  // The message a second start sends to the first one's window: come to the front.
  static constexpr unsigned kRestoreMessage = 0x400 + 3;
  // The optional second message (the window tells its listeners).
  static constexpr unsigned kSignalMessage = 0x400 + 7;
  // The longest wait for another instance to take input, in milliseconds.
  static constexpr unsigned kOtherInstanceWaitMs = 5000;

  AppBase();
  ~AppBase() override;
  void reset() override;

  // The start-up sequence above. store: the save data to use instead of the
  // registry's (tests); nullptr opens the registry store.
  void initialize(thread::Owned<map::IMappedData> store = {});

  const std::u16string& getModulePath() const { return modulePath_; }
  const std::u16string& getModuleFolder() const { return moduleFolder_; }
  process::commandline::win::CommandLine& getCommandLine() { return *commandLine_; }
  archive::icon::Archive* getIconSet() const { return iconSet_.get(); }
  // The icon set's entry nearest to 16 x 16 (32 x 32) as a new icon image, and the one
  // nearest to 64 x 64 as a new pixel image (see archive::icon::Archive for nearest);
  // none when the set is empty or the entry cannot be read.
  thread::Owned<image::ico::win::IconImage> getIcon16() const;
  thread::Owned<image::ico::win::IconImage> getIcon32() const;
  thread::Owned<image::win::BufferedImage> getIcon64() const;
  // A new icon set filled from the executable's icon group of that number (empty when
  // it has none).
  thread::Owned<archive::icon::Archive> loadIcon(uint16_t group) const;
  int32_t getTextBase() const { return textBase_; }
  lang::Localizer& getLocalizer() { return *localizer_; }
  // The pictures as the program carries them (JPEG; none when missing), and each
  // decoded into a new pixel image (none when missing).
  image::jpg::win::Jpeg* getPicture131() const { return picture131_.get(); }
  image::jpg::win::Jpeg* getPicture132() const { return picture132_.get(); }
  thread::Owned<image::win::BufferedImage> decodePicture131() const;
  thread::Owned<image::win::BufferedImage> decodePicture132() const;
  map::IMappedData& getSaveData() { return *store_; }
  void flushSaveData();
  // The XML form of the save data (SaveDataStore::xmlPath: "savedata\\SaveData.xml" in
  // the executable's folder on Windows), opened as a new store beside the one in use.
  static thread::Owned<map::IMappedData> openFileSaveData();

  // "Language" (empty value name); default: the current pack's English name.
  std::u16string_view getSavedLanguage() override;
  void setSavedLanguage(std::u16string_view englishName) override;
  // The program's skin set (not owned; nullptr: none), from now on. initialize()
  // selects the saved skin in a set attached before it.
  void attachSkins(ISkinSet* skins) { skins_ = skins; }
  bool hasSkins() const { return skins_ != nullptr; }
  ISkinSet* getSkins() const { return skins_; }
  void setDefaultSkinName(std::u16string_view name) { defaultSkinName_ = name; }
  // "Skin" (empty value name); default: the default skin name, which also stands in
  // for a stored name the attached skin set has no skin of.
  std::u16string getSavedSkin();
  void setSavedSkin(std::u16string_view name);
  // Makes the saved skin the set's current one (the set tells its listeners when
  // that changes it); nothing without a set.
  void selectSavedSkin();

  // Another copy of this executable runs: its window was found and signalled
  // (message 1027; with secondMessage also 1031). The wait for it to take input is
  // bounded; when no window of it answers to the title, false: this copy starts as
  // if alone. With usePacks the program's title in every language is tried.
  bool signalOtherInstance(bool check, bool secondMessage, bool usePacks);
  // The same, but the other instance's window is looked for only among the top-level
  // windows of the calling thread's desktop.
  bool signalOtherInstanceOnDesktop(bool check, bool secondMessage, bool usePacks);
  // The first signalled window of the other instance (0 when none), for handing it
  // files after signalOtherInstance found it.
  void* getOtherInstanceWindow() const { return otherWindow_; }

  // First start after an install that asked for it: the value "Silent" of the
  // program's registry key is true. It is then cleared and the software page opened.
  void checkFirstRun();
  // The first-run flag of the key at keyPath below HKEY_CURRENT_USER: true when its
  // value "Silent" is a 4-byte value other than 0, which is then set to 0. False
  // where there is no registry.
  static bool takeFirstRunFlag(std::u16string_view keyPath);

  // The program runs on a system it supports (Windows XP, Server 2003, Vista or later).
  static bool isSupportedSystem();

  // The first top-level window of process whose caption begins with title (ignoring
  // case; with an empty title, any window with a caption), among all top-level
  // windows or, with onDesktop, those of the calling thread's desktop. nullptr when
  // none does (and always where there are no such windows).
  static void* findWindowOf(uint32_t process, std::u16string_view title, bool onDesktop);

 private:
  // Platform parts (AppBase_win.cpp, AppBase_posix.cpp).
  void initializePlatform();
  void uninitializePlatform();
  std::u16string findModulePath();

  void loadPictures();
  thread::Owned<image::ico::win::IconImage> iconNearest(int side) const;
  bool signalOther(bool check, bool secondMessage, bool usePacks, bool onDesktop);

  int32_t textBase_ = kTextBase;
  thread::Owned<process::commandline::win::CommandLine> commandLine_;
  std::u16string modulePath_;
  std::u16string moduleFolder_;
  thread::Owned<archive::dll::win::Archive> resources_;
  thread::Owned<lang::Localizer> localizer_;
  thread::Owned<archive::icon::Archive> iconSet_;
  thread::Owned<image::jpg::win::Jpeg> picture131_;
  thread::Owned<image::jpg::win::Jpeg> picture132_;
  bool flushed_ = false;
  thread::Owned<map::IMappedData> store_;
  ISkinSet* skins_ = nullptr;
  std::u16string defaultSkinName_;
  std::u16string scratch_;
  bool comReady_ = false;
  void* otherWindow_ = nullptr;
};

}  // namespace s::app::win
