; The peer of Setup.exe: an NSIS Modern UI 2 installer of the example pack, doing the job
; Setup.exe does with it. Pages: the Morvane folder, the items, the install. It copies the
; language file and the pack's files into the Morvane folder and the chosen items into its
; language folder, then merges the pack's preference values into the default preference
; sets (Preferences\Default\*.ini): Language always, every other value only where a set
; has none, the first pack file's value winning. A value on continuation lines ("=" first)
; is written with its line breaks.
;
;   makensis -DPACK=FOLDER -DOUTFILE=FILE example_pack.nsi
;
; FOLDER is the staged example pack (the Windows build's example-pack). With /S it runs
; silently; /D=FOLDER (last, unquoted) sets the Morvane folder.

!include "MUI2.nsh"

; 64-bit, as Setup.exe is (and as the Wine of the benchmarks runs).
Target amd64-unicode
Name "Morvane Sprachpaket"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Morvane"
RequestExecutionLevel user
SetCompressor /SOLID lzma

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section "Sprachdatei" SectionLanguage
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${PACK}\Data\Deutsch.lang"
  File "${PACK}\Data\Deutsch.dic"
  File "${PACK}\Data\Deutsch.kbd"
SectionEnd

Section "Hilfedatei" SectionHelp
  SetOutPath "$INSTDIR\Deutsch"
  File "${PACK}\Data\Deutsch.chm"
SectionEnd

Section "Benutzerhandbuch" SectionManual
  SetOutPath "$INSTDIR\Deutsch"
  File "${PACK}\Data\Benutzerhandbuch.pdf"
SectionEnd

Section "Vorlagen" SectionTemplates
  SetOutPath "$INSTDIR\Deutsch"
  File /r "${PACK}\Data\Templates"
SectionEnd

Section "Berichte" SectionReports
  SetOutPath "$INSTDIR\Deutsch"
  File /r "${PACK}\Data\Reports"
  File /r "${PACK}\Data\Berichte"
SectionEnd

; MergeValue SET KEY VALUE: writes the value where the set's [Preferences] has none.
!macro MergeValue SET KEY VALUE
  ReadINIStr $1 "${SET}" "Preferences" "${KEY}"
  StrCmp $1 "" 0 +2
  WriteINIStr "${SET}" "Preferences" "${KEY}" "${VALUE}"
!macroend

Section "Einstellungen" SectionPreferences
  FindFirst $0 $2 "$INSTDIR\Preferences\Default\*.ini"
  loop:
    StrCmp $2 "" done
    StrCpy $3 "$INSTDIR\Preferences\Default\$2"
    WriteINIStr "$3" "Preferences" "Language" "Deutsch.lang"
    ; Preferences\Deutsch.ini
    !insertmacro MergeValue "$3" "DateFormat" "dd.mm.yyyy"
    !insertmacro MergeValue "$3" "DecimalSeparator" ","
    !insertmacro MergeValue "$3" "ConnectionCaption" "Verbindung"
    !insertmacro MergeValue "$3" "DefaultTemplateGroup" "Abfragen"
    !insertmacro MergeValue "$3" "PrintHeader" "Seite %p von %n$\r$\n=%d"
    !insertmacro MergeValue "$3" "SQLWindowHint" "Geben Sie hier Ihre SQL-Anweisung ein.$\r$\n=Mit F8 wird sie ausgeführt."
    ; Preferences\Editor.ini
    !insertmacro MergeValue "$3" "KeywordCase" "Großbuchstaben"
    !insertmacro MergeValue "$3" "CommentPrefix" "-- "
    !insertmacro MergeValue "$3" "DateFormat" "yyyy-mm-dd"
    FindNext $0 $2
    Goto loop
  done:
  FindClose $0
SectionEnd
