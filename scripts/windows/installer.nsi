; The Windows installer of albumora, made by scripts/package-windows.sh with NSIS (makensis):
;   makensis -DVERSION=X.Y.Z -DVERSION_QUAD=X.Y.0.0 -DSTAGE=DIR -DFILES=FILES.nsh
;            -DUNFILES=UNFILES.nsh -DICON=ICON.ico -DOUTFILE=SETUP.exe installer.nsi
; STAGE is the portable zip's folder; FILES and UNFILES install and remove its files one by one
; (the uninstaller removes exactly what was installed, never a photo or skin a user put there).
; Installs for the current user alone, without administrator rights, into
; %LOCALAPPDATA%\Programs\albumora, a folder the program may write beside itself. /S installs
; and uninstalls silently; installing over an installed version removes that one first.
; A 64-bit installer, as the program is (and as a wine without its 32-bit half runs it).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "albumora"
!define COMPANY "The albumora developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\albumora"
!define PROG_ID "albumora.skin"
; The desktop program's photos go under the user's Pictures folder (the portable zip keeps
; them beside the program).
!define OUT_ARGUMENT '--out "$PICTURES\albumora"'

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\albumora"
Icon "${ICON}"
UninstallIcon "${ICON}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (C) ${YEAR} ${COMPANY}"
VIAddVersionKey /LANG=0 "FileDescription" "albumora photo album downloader setup"

Page components
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "albumora" SectionProgram
  SectionIn RO
  ; An installed version goes first, by its own uninstaller (it knows its files), kept in place.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  ${EndIf}
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\albumora.lnk" "$INSTDIR\albumora.exe" '${OUT_ARGUMENT}' "$INSTDIR\albumora.exe" 0

  ; Skin files open with the program, which wears them (--skin), shown with its icon.
  WriteRegStr HKCU "Software\Classes\.skn" "" "${PROG_ID}"
  WriteRegStr HKCU "Software\Classes\${PROG_ID}" "" "albumora skin"
  WriteRegStr HKCU "Software\Classes\${PROG_ID}\DefaultIcon" "" '"$INSTDIR\albumora.exe",0'
  WriteRegStr HKCU "Software\Classes\${PROG_ID}\shell\open\command" "" '"$INSTDIR\albumora.exe" ${OUT_ARGUMENT} --skin "%1"'

  ; The entry in the system's list of installed programs.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\albumora.exe",0'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; Explorer shows the new file type's icon at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section /o "Desktop shortcut" SectionDesktop
  CreateShortcut "$DESKTOP\albumora.lnk" "$INSTDIR\albumora.exe" '${OUT_ARGUMENT}' "$INSTDIR\albumora.exe" 0
SectionEnd

Section "Uninstall"
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  ; Folders go only when empty: a skin or album a user put there stays, with its folder.
  RMDir "$INSTDIR\skins"
  RMDir "$INSTDIR\licenses"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\albumora.lnk"
  Delete "$DESKTOP\albumora.lnk"
  ; The file type goes only while it is still this program's.
  ReadRegStr $0 HKCU "Software\Classes\.skn" ""
  ${If} $0 == "${PROG_ID}"
    DeleteRegKey HKCU "Software\Classes\.skn"
  ${EndIf}
  DeleteRegKey HKCU "Software\Classes\${PROG_ID}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
