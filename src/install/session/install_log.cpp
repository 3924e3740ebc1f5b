/*
 * Collects the lines of one run in memory and, once WriteTo has opened a file, appends each new
 * one there too. Lines from the constructor, Settings, the progress calls and Outcome all pass
 * through Keep, so the order of those calls is the order of the log. Progress lines are kept first
 * and then handed to the front end's sink.
 */
#include "install/session/install_log.h"

#include <utility>

#include "common/display_text.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/version.h"
#include "install/session/default_log.h"
#include "install/session/local_time.h"

InstallLog::InstallLog(ProgressSink& shown, std::string_view program, std::string_view run)
    : shown_(shown), started_(LocalTimeText()) {
  Keep(std::string(program) + " " + kProductVersion + ", " + std::string(run));
  Keep("Started: " + started_);
}

void InstallLog::Settings(const std::string& pack_folder, const InstallChoices& choices) {
  Keep("Pack folder: " + pack_folder);
  Keep("IDE folder: " + choices.ide_folder);
  std::string items;
  for (const ItemInfo& info : kItems)
    if (choices.items.contains(info.item)) (items += items.empty() ? "" : ", ") += info.command_name;
  Keep("Items: " + (items.empty() ? std::string("none") : items));
  std::string sets;
  for (const PreferenceSetEntry& entry : choices.pref_sets)
    if (entry.checked) (sets += sets.empty() ? "" : ", ") += entry.path;
  Keep("Preference sets: " + (sets.empty() ? std::string("none") : sets));
  for (const std::string& note : choices.set_notes) Keep(note);
  Keep("--- progress");
}

void InstallLog::Note(std::string_view line) { Keep(line); }

void InstallLog::Outcome(std::string_view outcome, int exit_code) {
  Keep("--- end");
  Keep("Outcome: " + std::string(outcome));
  Keep("Exit code: " + std::to_string(exit_code));
  Keep("Ended: " + LocalTimeText());
}

void InstallLog::Keep(std::string_view line) {
  lines_.push_back(display::Escaped(line));
  // Before WriteTo there is no file, and the line waits in lines_ for WriteTo to write it.
  if (file_) Write(lines_.back() + std::string(text::CRLF));
}

void InstallLog::Write(std::string_view bytes) {
  if (core::Status added = file_->Append(bytes); !added.ok()) {
    written_ = std::move(added);
    // Without a file, Keep stops writing but still collects, so Text stays complete and written_
    // keeps this first failure.
    file_.reset();
  }
}

std::string InstallLog::Text() const {
  std::string text;
  for (const std::string& line : lines_) text.append(line).append(text::CRLF);
  return text;
}

core::Status InstallLog::WriteTo(const LogPlace& place, platform::LogFiles& files) {
  if (written_) return *written_;
  auto opened = place.named ? files.Open(place.path, platform::LogFiles::Start::Fresh)
                            : OpenDefaultLog(place.path, started_, files);
  // The failure is stored, so a later call returns it instead of trying another place.
  if (!opened.ok()) return *(written_ = opened.status());
  file_ = std::move(opened).value();
  // Set before Write, which replaces it when the append fails; set afterwards, it would hide that
  // failure.
  written_ = core::Status::Ok();
  Write(Text());
  return *written_;
}

core::Status InstallLog::Written() const {
  return written_.value_or(core::Status::Fail("The log was never told where to go."));
}

void InstallLog::AddToLog(const std::string& line) {
  Keep(line);
  shown_.AddToLog(line);
}

void InstallLog::LogFailure(const std::string& line) {
  // The mark goes into the log alone; the front end gets the bare line and marks failures its own
  // way.
  Keep("FAILED: " + line);
  shown_.LogFailure(line);
}

void InstallLog::PreferenceChanged(const PreferenceChange& change) {
  Keep(std::string("Preference: ")
           .append(change.set_path)
           .append(" [")
           .append(change.section)
           .append("] ")
           .append(change.key)
           .append(": ")
           .append(display::Quoted(display::OneLine(change.old_value)))
           .append(" -> ")
           .append(display::Quoted(display::OneLine(change.new_value))));
  shown_.PreferenceChanged(change);
}

LogPlace SetupLogPlace(const std::optional<std::string>& named, std::string_view title,
                       std::string_view language_name) {
  if (named) return {*named, true};
  return {DefaultLogPath(title, language_name), false};
}

std::string DefaultLogPath(std::string_view title, std::string_view language_name) {
  std::string name(title);
  if (!language_name.empty()) (name += " - ") += language_name;
  name += ".log";
  // The cast keeps bytes above 127, as in UTF-8 names, from counting as negative and so as control
  // characters. The title "A/B: C" with language "X" gives "A_B_ C - X.log". The folder is joined
  // after this loop, so its own separators stay.
  for (char& c : name)
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 32) c = '_';
  return platform::TempFolder() + name;
}
