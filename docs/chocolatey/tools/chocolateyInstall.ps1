$ErrorActionPreference = 'Stop'
$toolsDir = Split-Path -Parent $MyInvocation.MyCommand.Definition

# 1618: Morvane runs from the folder, or another install of it runs; Chocolatey reports it
# as a failure, and the next `choco upgrade` tries again.
Install-ChocolateyInstallPackage -PackageName $env:ChocolateyPackageName -FileType 'exe' `
  -File (Join-Path $toolsDir 'pack\Setup.exe') `
  -SilentArgs '/SP- /VERYSILENT /SUPPRESSMSGBOXES /NORESTART' `
  -ValidExitCodes @(0)
