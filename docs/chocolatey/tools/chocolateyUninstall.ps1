$ErrorActionPreference = 'Stop'

# The entry the install registered names the Morvane folder it went into.
$entry = Get-ItemProperty -Path 'HKLM:\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Morvane language pack Deutsch'
Uninstall-ChocolateyPackage -PackageName $env:ChocolateyPackageName -FileType 'exe' `
  -File (Join-Path $entry.InstallLocation 'Deutsch\Uninstall\Uninstall.exe') `
  -SilentArgs '/UNINSTALL /VERYSILENT' `
  -ValidExitCodes @(0)
