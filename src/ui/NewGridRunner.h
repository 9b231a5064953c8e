#pragma once
// Installs the program's runner of the new-grid dialog.
void InstallNewGridDialogRunner();
