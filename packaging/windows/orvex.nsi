; The Windows installer of Orvex, made by scripts/package-windows with makensis:
;   makensis -DVERSION=<version> -DPROGRAM_DIR=<Windows build directory>
;            -DSOURCE_DIR=<source tree> -DOUTFILE=<setup.exe> orvex.nsi
; It installs the program directory into Program Files (or the folder given with /D=),
; adds a Start-menu entry, lets .scp scripts open with Orvex on a double-click, and
; writes an uninstaller that takes all of it away again. /S installs or removes silently.

; A 64-bit installer for a 64-bit program: it runs where the program runs, Wine's 64-bit
; loader included, and sees the 64-bit Program Files and registry without redirection.
Target amd64-unicode
!include "MUI2.nsh"
!include "x64.nsh"

!ifndef VERSION
  !error "VERSION is not given"
!endif
!ifndef PROGRAM_DIR
  !error "PROGRAM_DIR is not given"
!endif
!ifndef SOURCE_DIR
  !error "SOURCE_DIR is not given"
!endif
!ifndef OUTFILE
  !define OUTFILE "orvex-${VERSION}-setup.exe"
!endif

!define PRODUCT "Orvex"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvex"
!define PROG_ID "Orvex.Script"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "Software\${PRODUCT}" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 the Orvex project"

!define MUI_ICON "${SOURCE_DIR}/resources/windows/orvex.ico"
!define MUI_UNICON "${SOURCE_DIR}/resources/windows/orvex.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\orvex.exe"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

Function .onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
FunctionEnd

Function un.onInit
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
FunctionEnd

Section "Orvex"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${PROGRAM_DIR}/orvex.exe"
  File "${PROGRAM_DIR}/orvex-tvk.exe"
  File "${PROGRAM_DIR}/orvex-link.exe"
  File "${PROGRAM_DIR}/tvk.db"
  File "${PROGRAM_DIR}/orvex_help_en.zip"
  File "${PROGRAM_DIR}/orvex_help_de.zip"
  SetOutPath "$INSTDIR\de\LC_MESSAGES"
  File "${PROGRAM_DIR}/de/LC_MESSAGES/orvex.mo"
  File "${PROGRAM_DIR}/de/LC_MESSAGES/wxstd-3.2.mo"
  SetOutPath "$INSTDIR"

  ; Started from the menu, Orvex runs in the user's own folder, where it may keep orvex.ini
  ; (Program Files is not the user's to write); the shell expands the variable at start.
  StrCpy $OUTDIR "%USERPROFILE%"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\orvex.exe"
  SetOutPath "$INSTDIR"

  ; .scp scripts open with Orvex, as "orvex FILE.scp" does.
  WriteRegStr HKLM "Software\Classes\.scp" "" "${PROG_ID}"
  WriteRegStr HKLM "Software\Classes\.scp" "Content Type" "text/x-varo-script"
  WriteRegStr HKLM "Software\Classes\${PROG_ID}" "" "VARO script"
  WriteRegStr HKLM "Software\Classes\${PROG_ID}\DefaultIcon" "" "$INSTDIR\orvex.exe,0"
  WriteRegStr HKLM "Software\Classes\${PROG_ID}\shell\open\command" "" '"$INSTDIR\orvex.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKLM "Software\${PRODUCT}" "InstallDir" "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "the Orvex project"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvex.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  ; The file type goes only while it is still ours.
  ReadRegStr $0 HKLM "Software\Classes\.scp" ""
  StrCmp $0 "${PROG_ID}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.scp"
  DeleteRegKey HKLM "Software\Classes\${PROG_ID}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  Delete "$INSTDIR\orvex.exe"
  Delete "$INSTDIR\orvex-tvk.exe"
  Delete "$INSTDIR\orvex-link.exe"
  Delete "$INSTDIR\tvk.db"
  Delete "$INSTDIR\orvex_help_en.zip"
  Delete "$INSTDIR\orvex_help_de.zip"
  Delete "$INSTDIR\de\LC_MESSAGES\orvex.mo"
  Delete "$INSTDIR\de\LC_MESSAGES\wxstd-3.2.mo"
  RMDir "$INSTDIR\de\LC_MESSAGES"
  RMDir "$INSTDIR\de"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\${PRODUCT}"
SectionEnd
