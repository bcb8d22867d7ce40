#pragma once
// The helper threads of a gallery run's scale and album passes: they make the jobs
// of the job list (SmallCopyJob, AlbumJob) ahead of the run's worker, several at
// once, while the worker takes them one by one in file order and does what must
// happen in order (the progress event, the copies' files, the row).
//
// Jobs are handed out in index order, and a helper starts job i only while i is
// fewer than `ahead` places beyond the job the worker takes next, so the jobs made
// ahead (small encoded copies) stay few. The job the worker waits for is always
// being made or done, so the worker never waits for a job that nobody makes.
//
// The threads are the run's: made on the first pass that needs them, idle (and
// costing nothing) between passes, ended when the helpers are destroyed.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "s/thread/ConditionVariable.h"
#include "s/thread/CriticalSection.h"
#include "s/thread/ITask.h"
#include "s/thread/Owned.h"
#include "s/thread/win/Thread.h"

namespace s::image::gui::dialogs::pictorva {

class ScaleHelpers final : public thread::ITask {
 public:
  // Makes job index in the given object; called on the helper threads.
  template <class Job>
  using Make = std::function<void(size_t index, Job& job)>;

  explicit ScaleHelpers(int priority) : priority_(priority) {}
  // Ends a pass still going and the threads.
  ~ScaleHelpers() override;
  ScaleHelpers(const ScaleHelpers&) = delete;
  ScaleHelpers& operator=(const ScaleHelpers&) = delete;

  // Starts up to `helpers` threads on jobs 0 .. count - 1, each made in a new Job.
  // False when not one thread could be started (nothing runs then).
  template <class Job>
  bool begin(int helpers, size_t count, size_t ahead, Make<Job> make) {
    return beginJobs(helpers, count, ahead, [make = std::move(make)](size_t index) {
      auto job = std::make_shared<Job>();
      make(index, *job);
      return std::shared_ptr<void>(std::move(job));
    });
  }
  // Waits until job index is made and hands it over; the worker takes the jobs in
  // order, from 0, each once, of the Job the pass began with.
  template <class Job>
  std::shared_ptr<Job> take(size_t index) {
    return std::static_pointer_cast<Job>(takeJob(index));
  }
  // Starts no further job, waits until the helpers are idle and drops the jobs
  // made ahead.
  void end();

  // The helpers' loop, on each helper thread.
  void run() override;

 private:
  // The jobs whatever their type: a shared_ptr<void> destroys the Job it was made
  // from.
  using AnyJob = std::shared_ptr<void>;
  using MakeAny = std::function<AnyJob(size_t index)>;

  bool beginJobs(int helpers, size_t count, size_t ahead, MakeAny make);
  AnyJob takeJob(size_t index);
  AnyJob& slot(size_t index) { return slots_[index % slots_.size()]; }

  const int priority_;
  std::vector<thread::Owned<thread::win::Thread>> threads_;
  int started_ = 0;  // threads running this pass

  thread::CriticalSection section_;
  thread::ConditionVariable changed_;  // a job was made or taken, or the pass ends
  MakeAny make_;
  size_t count_ = 0;
  size_t next_ = 0;   // the next job to start
  size_t taken_ = 0;  // the next job the worker takes
  bool ending_ = false;
  std::vector<AnyJob> slots_;  // made jobs, by index modulo its size
};

}  // namespace s::image::gui::dialogs::pictorva
