// The drop-box dialog's display of a job, over a job that the test drives itself: the
// test sends the job's events through the window's relay, as a job's worker does, and
// reads the status line, the progress bar and the message boxes. Windows are kept in
// memory.
#include "s/gui/dialogs/dragndrop/Dialog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "s/app/SavedValues.h"
#include "s/app/win/AppBase.h"
#include "s/app/win/AppWindow.h"
#include "s/gui/win/MenuEx.h"
#include "s/gui/win/MessageBoxW.h"
#include "s/gui/win/ProgressBar.h"
#include "s/gui/win/Window.h"
#include "s/lang/Localizer.h"
#include "s/lang/StatusTexts.h"
#include "s/str/Decimal.h"
#include "s/thread/Clock.h"
#include "s/thread/JobEvent.h"
#include "s/thread/Pool.h"
#include "s/xml/MappedData.h"

namespace s::gui::dialogs::dragndrop {
namespace {

using lang::StatusTexts;
using thread::JobEvent;
using thread::Owned;

// A dialog whose job is only a flag: started by a drop, running until its end event.
class JobDialog final : public thread::PooledObject<JobDialog, Dialog> {
 public:
  static constexpr char16_t kRegistrationName[] = u"tests_JobDialog";
  std::atomic<int> started{0};

  void reset() override {
    Dialog::reset();
    started = 0;
    running_ = cancelling_ = false;
  }

 protected:
  bool startJob(const std::vector<std::u16string>&) override {
    ++started;
    running_ = true;
    return true;
  }
  bool isJobRunning() const override { return running_; }
  bool isJobCancelling() const override { return cancelling_; }
  void cancelJob() override { cancelling_ = running_.load(); }
  void finishJob() override { running_ = cancelling_ = false; }

 private:
  std::atomic<bool> running_{false};
  std::atomic<bool> cancelling_{false};
};

// Message boxes noted instead of shown.
struct Box {
  win::MessageBoxW::Kind kind;
  std::u16string text;
};
std::mutex boxLock;
std::vector<Box> boxes;

bool noteBox(win::MessageBoxW::Kind kind, std::u16string_view, std::u16string_view text) {
  std::lock_guard<std::mutex> lock(boxLock);
  boxes.push_back({kind, std::u16string(text)});
  return false;
}

class DropBoxDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      std::lock_guard<std::mutex> lock(boxLock);
      boxes.clear();
    }
    previousBoxes = win::MessageBoxW::setHandler(noteBox);
    store = xml::MappedData::create();
    app.reset(app::win::AppBase::create());
    app->initialize(Owned<map::IMappedData>(store));
    record.reset(app::win::AppWindow::create());
    record->setUp(app.get(), u"MainWindow", app->getTextBase(), 250, 250, u"Close");
    dialog.reset(JobDialog::create());
    dialog->bind(record.get());
    runner = std::thread([this] { dialog->buildAndRun(); });
    for (int waited = 0; waited < 10000; waited += 10) {
      if (dialog->getWindow() && dialog->getWindow()->isWindowShown()) return;
      thread::sleepMs(10);
    }
    FAIL() << "the window did not open";
  }
  void TearDown() override {
    if (runner.joinable()) {
      dialog->getWindow()->close();
      runner.join();
    }
    dialog.reset();
    win::MessageBoxW::setHandler(previousBoxes);
  }

  win::Window& window() { return *dialog->getWindow(); }
  void send(const char16_t* name, uint32_t first = 0, uint32_t second = 0, const char16_t* text = nullptr) {
    ASSERT_TRUE(window().getJobEvents().send(JobEvent{name, first, second, text}.toRecord()));
  }
  void drop() {
    window().invoke([&] { dialog->takeDrop({u"/pictures/a.jpg"}); });
    send(thread::kProcessStatusStart);
  }
  std::u16string status() {
    std::u16string text;
    window().invoke([&] { text = dialog->getStatus(); });
    return text;
  }
  std::u16string english(int32_t id) { return std::u16string(StatusTexts::english(id)); }
  std::vector<Box> shownBoxes() {
    std::lock_guard<std::mutex> lock(boxLock);
    return boxes;
  }
  void menuCommand(int command) {
    window().invoke([&] { window().getMenuBar()->nativeCommand(command); });
  }

  win::MessageBoxW::Handler previousBoxes = nullptr;
  xml::MappedData* store = nullptr;
  Owned<app::win::AppBase> app;
  Owned<app::win::AppWindow> record;
  Owned<JobDialog> dialog;
  std::thread runner;
};

TEST_F(DropBoxDialogTest, AJobEndsWithDoneThenReady) {
  drop();
  send(thread::kProcessStatusUpdate, 3, 0, u"a.jpg");
  EXPECT_EQ(status(), u"a.jpg");
  send(thread::kProcessStatusEnd);
  EXPECT_EQ(status(), english(StatusTexts::kReady));
  EXPECT_TRUE(shownBoxes().empty());
  // The next drop starts the next job.
  drop();
  EXPECT_EQ(dialog->started.load(), 2);
}

TEST_F(DropBoxDialogTest, AFailedJobSaysSoAndNamesWhatFailed) {
  const std::u16string failures = u"Could not write the page \"/pictures/thumbnail/x.html\"\r\nCould not copy \"b.gif\"";
  drop();
  // Pictures that could not be read too: the failure is what the window tells.
  send(thread::kProcessStatusUnreadable, 1, 2, u"c.png: damaged or truncated");
  send(thread::kProcessStatusEnd, thread::kEndFailed, 0, failures.c_str());
  EXPECT_EQ(status(), english(StatusTexts::kFailed));
  const std::vector<Box> shown = shownBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, win::MessageBoxW::kError);
  EXPECT_EQ(shown[0].text, failures);
  // The failure stays in the status line until the next job.
  drop();
  send(thread::kProcessStatusEnd);
  EXPECT_EQ(status(), english(StatusTexts::kReady));
}

TEST_F(DropBoxDialogTest, PicturesNotReadAreCountedInTheStatusAndListedOnce) {
  struct Case {
    uint32_t unread;
    uint32_t pictures;
    size_t listed;  // lines of names in the message
    const char16_t* last;
  };
  const Case cases[] = {
      {2, 5, 2, u"p1.jpg: damaged or truncated"},
      {20, 20, 20, u"p19.jpg: damaged or truncated"},  // exactly the most listed
      {25, 40, 20, u"and 5 more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unread);
    {
      std::lock_guard<std::mutex> lock(boxLock);
      boxes.clear();
    }
    std::u16string lines;
    for (uint32_t i = 0; i < c.unread; ++i) {
      if (i > 0) lines += u"\r\n";
      lines += u"p" + str::decimal(i) + u".jpg: damaged or truncated";
    }
    drop();
    send(thread::kProcessStatusUnreadable, c.unread, c.pictures, lines.c_str());
    send(thread::kProcessStatusEnd);
    EXPECT_EQ(status(), english(StatusTexts::kDone) + u" " +
                            StatusTexts::fill(english(StatusTexts::kUnreadableCount),
                                              {str::decimal(c.unread), str::decimal(c.pictures)}));
    const std::vector<Box> shown = shownBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, win::MessageBoxW::kInformation);
    const std::u16string& text = shown[0].text;
    EXPECT_EQ(text.rfind(english(StatusTexts::kUnreadableHeading), 0), 0u) << "the heading first";
    size_t lineCount = 1;
    for (size_t at = text.find(u"\r\n"); at != std::u16string::npos; at = text.find(u"\r\n", at + 2)) ++lineCount;
    EXPECT_EQ(lineCount, 1 + c.listed + (c.unread > c.listed ? 1 : 0));
    EXPECT_EQ(text.substr(text.rfind(u"\r\n") + 2), c.last);
  }

  // Only what was left out, and no picture unread: Ready, and the message.
  {
    std::lock_guard<std::mutex> lock(boxLock);
    boxes.clear();
  }
  drop();
  send(thread::kProcessStatusUnreadable, 0, 4, u"/pictures/empty: a folder without pictures");
  send(thread::kProcessStatusEnd);
  EXPECT_EQ(status(), english(StatusTexts::kReady));
  const std::vector<Box> shown = shownBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, english(StatusTexts::kUnreadableHeading) + u"\r\n/pictures/empty: a folder without pictures");
}

TEST_F(DropBoxDialogTest, TheEndOfAJobSpeaksTheWindowsLanguage) {
  lang::Localizer& localizer = app->getLocalizer();
  size_t japanese = 0;
  for (size_t i = 0; i < localizer.packCount(); ++i) {
    if (localizer.packAt(i)->englishName().view() == u"Japanese") japanese = i;
  }
  menuCommand(Dialog::kCommandFirstLanguage + static_cast<int>(japanese));
  const std::u16string done(localizer.getText(StatusTexts::kDone));
  const std::u16string count(localizer.getText(StatusTexts::kUnreadableCount));
  ASSERT_FALSE(count.empty());
  ASSERT_NE(count, english(StatusTexts::kUnreadableCount));
  drop();
  send(thread::kProcessStatusUnreadable, 1, 3, u"x.jpg: ...");
  send(thread::kProcessStatusEnd);
  EXPECT_EQ(status(), done + u" " + StatusTexts::fill(count, {u"1", u"3"}));
  const std::vector<Box> shown = shownBoxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, std::u16string(localizer.getText(StatusTexts::kUnreadableHeading)) + u"\r\nx.jpg: ...");
  // A later change of language keeps what the status says.
  menuCommand(Dialog::kCommandFirstLanguage);
  EXPECT_EQ(status(), english(StatusTexts::kDone) + u" " + StatusTexts::fill(english(StatusTexts::kUnreadableCount), {u"1", u"3"}));
}

TEST_F(DropBoxDialogTest, ACancelShowsCancelingAndLaterUpdatesAreIgnored) {
  drop();
  send(thread::kProcessStatusUpdate, 10, 0, u"a.jpg");
  // Closing the window cancels the job; its last events still reach the window.
  window().close();
  runner.join();
  EXPECT_EQ(status(), english(StatusTexts::kCanceling));
  send(thread::kProcessStatusUpdate, 10, 1, u"b.jpg");
  EXPECT_EQ(status(), english(StatusTexts::kCanceling));
  EXPECT_EQ(dialog->getProgressBar().getPosition(), 1);
  send(thread::kProcessStatusEnd);
  EXPECT_EQ(status(), english(StatusTexts::kReady));
}

TEST_F(DropBoxDialogTest, LargeRunsAreHalvedUntilTheProgressBarTakesThem) {
  const struct {
    uint32_t total, index;
    int high, position;
  } cases[] = {
      {32767, 32766, 32768, 32767},   // the largest range taken as it is
      {40000, 39999, 20001, 20000},   // over 40 000 files: halved once
      {65535, 65534, 32768, 32768},   // 65535 >> 1 = 32767
      {100000, 50000, 25001, 12501},  // halved twice
  };
  drop();
  for (const auto& c : cases) {
    send(thread::kProcessStatusUpdate, c.total, c.index, u"x.jpg");
    window().invoke([&] {
      EXPECT_EQ(dialog->getProgressBar().getHigh(), c.high) << c.total;
      EXPECT_EQ(dialog->getProgressBar().getPosition(), c.position) << c.total;
    });
  }
  send(thread::kProcessStatusEnd);
}

TEST_F(DropBoxDialogTest, ARightClickSwitchesTheViewOnlyWithRightClickTransform) {
  auto rightClick = [&] { window().invoke([&] { window().rightButtonPressed(); }); };
  rightClick();
  EXPECT_FALSE(dialog->isCompact());
  rightClick();
  EXPECT_TRUE(dialog->isCompact());

  menuCommand(Dialog::kCommandRightClickTransform);
  EXPECT_FALSE(app::SavedValues::readFlag(*store, app::SavedValues::kRightClickTransform));
  const gui::Rect before = window().getPlacement();
  rightClick();
  EXPECT_TRUE(dialog->isCompact());
  EXPECT_EQ(window().getPlacement().width, before.width);

  menuCommand(Dialog::kCommandRightClickTransform);
  rightClick();
  EXPECT_FALSE(dialog->isCompact());
}

}  // namespace
}  // namespace s::gui::dialogs::dragndrop
