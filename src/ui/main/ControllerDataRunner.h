#pragma once
// Installs the program's runner of the controller data dialog.
void InstallControllerDataDialogRunner();
