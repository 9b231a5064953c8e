#pragma once
// Installs the program's runner of the video converter dialog.
void InstallVideoDialogRunner();
