#pragma once
// The menu tables the main window can show: the start menu without a document and
// the editing menu with one.
enum MenuResource { StartMenuResource = 128, EditMenuResource = 130 };
