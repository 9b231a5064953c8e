#pragma once
// The two menus of the main window, position by position: the start menu (before
// the first New or Open) and the editing menu. Each item carries its simplified
// Chinese text (the built-in one) and, where the menu has one, its English text.
#include <QList>

struct MenuItemDef
{
    int id = 0;                    // 0 for a separator
    const char* simplified = "";
    const char* english = nullptr; // null: the built-in text stays in every language
};

struct PopupDef
{
    const char* simplified;
    const char* english;
    QList<MenuItemDef> items;
};

const QList<PopupDef>& StartMenuTable();
const QList<PopupDef>& EditMenuTable();
const QList<PopupDef>& MenuTable(int menuResource);

// The accelerators of the main window: command and key sequence text.
struct AcceleratorDef
{
    int id;
    const char* keys;
};
const QList<AcceleratorDef>& AcceleratorTable();
