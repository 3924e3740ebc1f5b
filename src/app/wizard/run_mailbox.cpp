/*
 * Collects the run thread's reports in one batch under a lock, posts the window a message when
 * none is outstanding, and hands the whole batch over in Take, which lets the next report post
 * again.
 */
#include "app/wizard/run_mailbox.h"

#include <utility>

namespace wizard {

void RunMailbox::Address(HWND window, UINT message) {
  const std::lock_guard lock(mutex_);
  window_ = window;
  message_ = message;
}

// A post that fails leaves announced_ false, so the news stays and the next delivery tries to post
// again.
template <typename Change>
void RunMailbox::Deliver(Change change) {
  const std::lock_guard lock(mutex_);
  change(news_);
  // One message stands for all news until the form has taken it.
  if (!announced_) announced_ = PostMessageA(window_, message_, 0, 0) != FALSE;
}

void RunMailbox::AddToLog(const std::string& line) {
  Deliver([&](RunNews& news) { news.lines.push_back({line, false}); });
}

void RunMailbox::LogFailure(const std::string& line) {
  Deliver([&](RunNews& news) { news.lines.push_back({line, true}); });
}

void RunMailbox::ReportFailure(const std::string& message) {
  Deliver([&](RunNews& news) { news.reports.push_back(message); });
}

void RunMailbox::Counted(int total) {
  Deliver([&](RunNews& news) { news.total = total; });
}

void RunMailbox::Copied() {
  const int copies = ++copies_;
  Deliver([&](RunNews& news) { news.copies = copies; });
}

void RunMailbox::Ended(const InstallOutcome& outcome, int exit_code, core::Status log_saved) {
  RunEnd end{outcome, exit_code, std::move(log_saved)};
  Deliver([&](RunNews& news) { news.end = std::move(end); });
}

RunNews RunMailbox::Take() {
  const std::lock_guard lock(mutex_);
  announced_ = false;
  RunNews taken = std::move(news_);
  // A moved-from optional still holds a value, so without this reset an old total or end would be
  // handed over twice.
  news_ = RunNews{};
  // The count stands until the run counts again.
  news_.copies = taken.copies;
  return taken;
}

}  // namespace wizard
