#!/usr/bin/env bash
# Setup.exe runs elevated from a downloads folder, where a DLL planted beside it must never
# be loaded. The loader takes a statically imported DLL from the program's own folder
# unless it is a KnownDLL, so only KnownDLLs may be imported, and comctl32, which the
# manifest binds to its side-by-side version 6. Nor may it import a way to start a program.
# Nor the shell or COM: nothing before the folder dialog needs them, and loading them (and
# all they bring along) at every start delays the first page; the dialog loads shell32.
#   setup_imports_test.sh SETUP_EXE OBJDUMP
set -euo pipefail
exe=$1
objdump=$2
known=" advapi32 clbcatq combase comdlg32 coml2 difxapi gdi32 gdiplus imagehlp imm32 kernel32 msctf msvcrt normaliz
  nsi ole32 oleaut32 psapi rpcrt4 sechost setupapi shcore shell32 shlwapi user32 wldap32 ws2_32 ntdll "
on_demand=" shell32 ole32 oleaut32 combase "

headers=$("$objdump" -p "$exe")
status=0
for dll in $(awk '/DLL Name:/ { print tolower($3) }' <<<"$headers"); do
  base=${dll%.dll}
  if [[ $on_demand == *" $base "* ]]; then
    echo "$dll is imported: load it when the dialog that needs it opens" >&2
    status=1
  elif [ "$base" = comctl32 ]; then
    grep -aq 'Microsoft.Windows.Common-Controls' "$exe" && continue
    echo "$dll is imported, but the manifest does not bind Common-Controls 6" >&2
    status=1
  elif [[ $known != *" $base "* ]]; then
    echo "$dll is not a KnownDLL: load it with LoadLibraryExA(..., LOAD_LIBRARY_SEARCH_SYSTEM32) or drop it" >&2
    status=1
  fi
done
# The windows' DLLs are delay-loaded, and objdump lists only what the loader binds at the
# start; a delay-loaded function is named in the file as well, so the whole file is searched.
if starters=$(grep -aoE '\b(CreateProcess[A-Za-z]*|ShellExecute[A-Za-z]*|WinExec)\b' "$exe" | sort -u); then
  echo "Setup.exe imports what starts programs: $(echo $starters)" >&2
  status=1
fi
exit $status
