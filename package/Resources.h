#pragma once

// The package command's resources (Orvandale_Package.rc).

// The MSI's custom action, OrvandaleRunInstaller.dll, as RCDATA: it goes into each MSI's
// Binary table.
#define RunInstallerDllResource 1
