/*
 * Turns the run's counters and its InstallOutcome into the one-line texts of the status, holding
 * no state, so each text depends on its arguments alone.
 */
#include "app/wizard/run_status.h"

#include <string_view>
#include <vector>

namespace wizard {

namespace {

// Only exactly 1 takes the singular, so zero reads "0 files".
std::string Counted(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// The outcome's problems, the worst first, each with its count.
std::string Problems(const InstallOutcome& o) {
  std::vector<std::string> parts;
  // A stop has no count and leads the list; the counters below add a part only when nonzero.
  if (o.stopped) parts.emplace_back("the install stopped");
  if (o.failed_copies) parts.push_back(Counted(o.failed_copies, "failed copy", "failed copies"));
  if (o.failed_saves) parts.push_back(Counted(o.failed_saves, "failed save", "failed saves"));
  if (o.refused_lines) parts.push_back(Counted(o.refused_lines, "refused line", "refused lines"));
  if (o.unread_files) parts.push_back(Counted(o.unread_files, "unread file", "unread files"));
  if (o.failed_after)
    parts.push_back(Counted(o.failed_after, "failed step after the copies", "failed steps after the copies"));
  std::string text;
  // The separator goes before every part but the first: 2 failed copies and 1 unread file give "2
  // failed copies, 1 unread file".
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

}  // namespace

std::string CountingStatus() { return "Counting the files to copy..."; }

std::string CopyingStatus(int copies, int total) {
  // The noun follows the total, not the copies made: "1 of 300 files", "0 of 1 file".
  return std::to_string(copies) + " of " + Counted(total, "file", "files");
}

std::string StoppingStatus() { return "Stopping after the current file..."; }

std::string EndStatus(const InstallOutcome& outcome) {
  // Tested first, so a cancelled run reads as cancelled whatever else its outcome counts.
  if (outcome.cancelled)
    return "Cancelled: " + Counted(outcome.copied_files, "file", "files") + " copied; no preference set was changed.";
  if (outcome.ok())
    return "Installed: " + Counted(outcome.copied_files, "file", "files") + ", " +
           Counted(outcome.sets_updated, "preference set", "preference sets") + " updated.";
  return "Finished with errors: " + Problems(outcome) + "; see the lines marked.";
}

}  // namespace wizard
