#pragma once
// Fills the seam registry (app/Seams.h) with the program's prompter, dialogs, pop-up
// menus and link handler; a member a test has set already is kept.
void InstallProgramSeams();
