#!/usr/bin/env bash
# The recipes of docs/deploying.md under Wine, as Intune, Configuration Manager, winget and
# Chocolatey run them: each command line stands in the recipes as this test runs it (the
# Intune and Configuration Manager lines verbatim, winget's from the installer manifest,
# Chocolatey's from its scripts), against Morvane in C:\Program Files\Morvane, registered
# as the IDE registers itself. The detection rule is true after each install and false
# after each undo. A private prefix of its own, as the registered Morvane folder would be
# seen by every other test of the shared one.
#   deploying_test.sh WINE_RUN SETUP_EXE MORVANE_EXE EXAMPLE_PACK EXAMPLE_IDE SOURCE_DIR
set -euo pipefail
wine_run=$1 setup=$2 morvane=$3 example_pack=$4 example_ide=$5 source_dir=$6
work=$(mktemp -d)
prefix=$work/prefix
trap 'WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
source "$(dirname "$0")/wine_script.sh"
recipes=$source_dir/docs/deploying.md

# What the recipes tell the administrator to type.
install_line='Setup.exe /VERYSILENT /SUPPRESSMSGBOXES /NORESTART'
uninstall_line='"C:\Program Files\Morvane\Deutsch\Uninstall\Uninstall.exe" /UNINSTALL /VERYSILENT'
entry_key='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Morvane language pack Deutsch'
version=$(sed -n 's/^Version=//p' "$example_pack/setup.ini" | tr -d '\r')
[ -n "$version" ] || fail "the example pack has no Version"
for line in "$install_line" "$uninstall_line" "$entry_key"; do
  grep -qF -- "$line" "$recipes" || fail "docs/deploying.md does not give: $line"
done

"$wine_run" "$prefix" wineboot -i >/dev/null 2>&1
user=$(wine_user)
ide=$prefix/drive_c/Program\ Files/Morvane
mkdir -p "$ide" "$prefix/drive_c/Deploy"
cp -r "$example_ide/." "$ide/"
mv "$ide/Preferences/USER" "$ide/Preferences/$user"
cp "$morvane" "$ide/Morvane.exe"
"$wine_run" "$prefix" reg add 'HKCR\Morvane\Shell\Open\Command' /ve \
  /d '"C:\Program Files\Morvane\Morvane.exe" "%1"' /f >/dev/null 2>&1
pack=$prefix/drive_c/Deploy/Pack
lay_pack "$pack"
tree() { (cd "$ide" && find . -type f -exec md5sum {} + | sort); }
before=$(tree)

# A line as a deployment tool starts it: from the content folder, through the system's
# command processor, the exit code as the tool reads it.
run_line() {
  printf '@cd /d C:\\Deploy\\Pack\r\n@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$prefix/drive_c/Deploy/line.bat"
  "$wine_run" "$prefix" cmd /c 'C:\Deploy\line.bat' >/dev/null 2>&1 && echo 0 || echo $?
}
detected() {
  "$wine_run" "$prefix" reg query "$entry_key" /v DisplayVersion 2>/dev/null | tr -d '\r' |
    grep -qE "DisplayVersion[[:space:]]+REG_SZ[[:space:]]+$version\$"
}
# Installed, detected; undone by the given line (the word QuietUninstallString: the entry's),
# no longer detected (the uninstaller still waits for the restart), and the folder as before.
round_trip() {
  local name=$1 install=$2 uninstall=$3 code
  code=$(run_line "$install")
  [ "$code" = 0 ] || fail "$name: '$install' exited $code"
  [ -f "$ide/Deutsch.lang" ] || fail "$name: '$install' installed nothing"
  detected || fail "$name: the detection rule is false after the install"
  if [ "$uninstall" = QuietUninstallString ]; then
    uninstall=$({ "$wine_run" "$prefix" reg query "$entry_key" /v QuietUninstallString 2>/dev/null || true; } |
      tr -d '\r' | sed -n 's/^ *QuietUninstallString *REG_SZ *//p')
  fi
  code=$(run_line "$uninstall")
  [ "$code" = 0 ] || fail "$name: '$uninstall' exited $code"
  detected && fail "$name: the detection rule is still true after the undo"
  [ "$(tree | grep -v '\./Deutsch/Uninstall/Uninstall\.exe$')" = "$before" ] ||
    fail "$name: the Morvane folder differs from before the install"
}

# Intune and Configuration Manager: the same program lines.
round_trip 'Intune' "$install_line" "$uninstall_line"

# winget: the manifest's switches, its placeholders filled as winget fills them, and the
# entry's quiet uninstall, which winget runs for `winget uninstall`.
manifest=$source_dir/docs/winget/Morvane.LanguagePack.Deutsch.installer.yaml
switch() { sed -n "s/^  $1: //p" "$manifest"; }
log_switch=$(switch Log)
location_switch=$(switch InstallLocation)
winget_log='C:\Deploy\winget.log'
for mode in Silent SilentWithProgress; do
  line="Setup.exe $(switch "$mode") ${log_switch/<LOGPATH>/$winget_log} ${location_switch/<INSTALLPATH>/C:\\Program Files\\Morvane}"
  round_trip "winget $mode" "$line" QuietUninstallString
  grep -qF 'Outcome: installed' "$prefix/drive_c/Deploy/winget.log" || fail "winget $mode: no log at <LOGPATH>"
done

# Chocolatey: the scripts' arguments, after the file they start.
install_args=$(sed -n "s/^ *-SilentArgs '\(.*\)' .*/\1/p" "$source_dir/docs/chocolatey/tools/chocolateyInstall.ps1")
uninstall_args=$(sed -n "s/^ *-SilentArgs '\(.*\)' .*/\1/p" "$source_dir/docs/chocolatey/tools/chocolateyUninstall.ps1")
round_trip 'Chocolatey' "Setup.exe $install_args" \
  "\"C:\\Program Files\\Morvane\\Deutsch\\Uninstall\\Uninstall.exe\" $uninstall_args"

[ "$failures" = 0 ] && echo "The deployment recipes: each line installs, is detected, and undoes under Wine"
exit $((failures > 0))
