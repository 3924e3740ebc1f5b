#include "install/run/install_run.h"

#include <string>

#include "common/paths.h"
#include "common/text.h"
#include "install/run/item_copy.h"
#include "install/pack/item_grammar.h"
#include "install/session/local_time.h"
#include "install/run/preference_set_updates.h"
#include "install/record/record_journal.h"

namespace {

class InstallRun {
 public:
  // journal: the record the run keeps, or none; events: told of every step, the journal
  // among those who hear them.
  InstallRun(SetupPack& pack, const std::string& language_file_path, const InstallChoices& choices,
             ProgressSink& progress, platform::Platform& fs, InstallEvents& events, RecordJournal* journal)
      : pack_(pack),
        language_file_name_(paths::ExtractFileName(language_file_path)),
        choices_(choices),
        progress_(progress),
        fs_(fs),
        journal_(journal),
        copier_({pack.DataPath(), choices.ide_folder, language_file_name_}, progress, fs, events, choices.stop),
        pref_files_(progress, fs, events) {}

  InstallOutcome Run();

 private:
  // The end of a run stopped on request: the sets are left unsaved.
  InstallOutcome Cancelled();
  // The copier's counts into the outcome.
  void TakeCopyCounts();
  // The copies and the merge; a failure stops them where it happened.
  core::Status RunSteps();
  core::Status InstallLanguage();
  core::Status InstallChosenItem(const ItemInfo& info);
  void MergePreferences();
  void MergePackFile(const std::string& relative_path);
  std::string SetupValue(std::string_view key) { return pack_.ReadSetupValue(key, ""); }
  // A set passed over for a link is refused as a link in the pack is: the run names it and
  // does not end as if all went well.
  int RefusedLines() const {
    return copier_.TotalRefusedLines() + static_cast<int>(choices_.passed_over_sets.size());
  }

  SetupPack& pack_;
  const std::string language_file_name_;
  const InstallChoices& choices_;
  ProgressSink& progress_;
  platform::Platform& fs_;
  RecordJournal* journal_;
  ItemCopier copier_;
  PrefFiles pref_files_;
  InstallOutcome outcome_;
};

std::string Counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string SummaryLine(const InstallOutcome& o) {
  std::string line = o.stopped ? "Install stopped with errors: " : "Install finished with errors: ";
  line += Counted(o.failed_copies, "failed copy", "failed copies");
  if (o.refused_lines) line += ", " + Counted(o.refused_lines, "refused line", "refused lines");
  if (o.unread_files) line += ", " + Counted(o.unread_files, "unread file", "unread files");
  return line + ", " + Counted(o.failed_saves, "failed save", "failed saves") + ".";
}

InstallOutcome InstallRun::Run() {
  for (const PassedOverSet& set : choices_.passed_over_sets) progress_.LogFailure(PassedOverLine(set));
  outcome_.unread_files = pref_files_.Load(choices_.pref_sets);
  core::Status steps = journal_ ? journal_->Begin() : core::Status::Ok();
  if (steps.ok()) steps = RunSteps();
  if (choices_.stop.stop_requested()) return Cancelled();
  if (!steps.ok()) {
    // The sets keep what was written so far: it matches what was installed before the stop.
    outcome_.stopped = true;
    progress_.LogFailure("Install stopped: " + steps.message());
    progress_.ReportFailure(steps.message());
  }
  outcome_.failed_saves = pref_files_.SaveModified();
  outcome_.sets_updated = pref_files_.ModifiedCount() - outcome_.failed_saves;
  TakeCopyCounts();
  if (!outcome_.ok()) progress_.LogFailure(SummaryLine(outcome_));
  return outcome_;
}

InstallOutcome InstallRun::Cancelled() {
  outcome_.cancelled = true;
  TakeCopyCounts();
  progress_.AddToLog("Install cancelled: " + Counted(outcome_.copied_files, "file", "files") +
                     " copied before the stop; no preference set was changed.");
  return outcome_;
}

void InstallRun::TakeCopyCounts() {
  outcome_.copied_files = copier_.TotalCopiedFiles();
  outcome_.failed_copies = copier_.TotalFailedCopies();
  outcome_.refused_lines = RefusedLines();
}

core::Status InstallRun::RunSteps() {
  if (core::Status done = InstallLanguage(); !done.ok()) return done;
  for (const ItemInfo& info : kItems) {
    if (!choices_.items.contains(info.item)) continue;
    if (core::Status done = InstallChosenItem(info); !done.ok()) return done;
  }
  return core::Status::Ok();
}

core::Status InstallRun::InstallLanguage() {
  if (core::Status copied = copier_.InstallItem(language_file_name_, false); !copied.ok()) return copied;
  // A set must not point the IDE at a language file that did not arrive.
  if (copier_.CopyCount() > 0 && copier_.FailedCount() == 0)
    pref_files_.SetPreference("Preferences", "Language", language_file_name_, /*forced=*/true);
  return copier_.InstallItem(SetupValue("Files"), false);
}

core::Status InstallRun::InstallChosenItem(const ItemInfo& info) {
  const std::string value = SetupValue(info.setup_key);
  switch (info.kind) {
    case ItemKind::FileList: return copier_.InstallItem(value, info.into_language_folder);
    case ItemKind::FolderList: return copier_.InstallItem(FolderListSpec(value), info.into_language_folder);
    case ItemKind::PackPreferences: break;
  }
  MergePreferences();
  return core::Status::Ok();
}

void InstallRun::MergePreferences() {
  text::ForEachLine(SetupValue("Preferences"), [&](std::string_view line) {
    const std::string relative_path = text::Trim(line);
    if (!relative_path.empty()) MergePackFile(relative_path);
  });
}

void InstallRun::MergePackFile(const std::string& relative_path) {
  TINIStringList pack_file;
  if (const core::Status loaded = pack_file.LoadFromFile(pack_.DataPath() + relative_path, fs_); !loaded.ok()) {
    ++outcome_.unread_files;
    progress_.LogFailure("Preferences not merged: " + loaded.message());
    return;
  }
  const auto section = pack_file.ExtractSection("Preferences", false);
  std::string key, value;
  for (bool more = section->FirstPair(key, value); more; more = section->NextPair(key, value)) {
    // A header met here (the section given twice) is no key, and an empty key would
    // clear the set's whole section.
    if (key.empty() || key.front() == '[') continue;
    pref_files_.SetPreference("Preferences", key, value, /*forced=*/false);
  }
}

}  // namespace

InstallOutcome Install(SetupPack& pack, const std::string& language_file_path, const InstallChoices& choices,
                       ProgressSink& progress, platform::Platform& fs, InstallEvents& watch) {
  if (!choices.keep_record) return InstallRun(pack, language_file_path, choices, progress, fs, watch, nullptr).Run();
  // A version that spells none was refused before the run (PrepareInstall, the wizard's
  // start-up); the record keeps only one that later installs can compare.
  const auto version = ReadPackVersion(pack);
  RecordJournal journal(fs, {pack.ReadSetupValue("Title", ""), choices.language_name,
                             paths::ExtractFileName(language_file_path), choices.ide_folder, LocalTimeText(),
                             version.ok() && version.value() ? version.value()->text : "", PackPublisher(pack)});
  BothEvents events(journal, watch);
  return InstallRun(pack, language_file_path, choices, progress, fs, events, &journal).Run();
}
