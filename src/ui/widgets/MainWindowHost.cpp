/*
 * Holds one program-wide pointer to the main window's host, without owning or deleting it.
 */
#include "ui/widgets/MainWindowHost.h"

namespace {
MainWindowHost* g_mainWindow = nullptr;
}

MainWindowHost* TheMainWindow()
{
    return g_mainWindow;
}

void SetMainWindow(MainWindowHost* host)
{
    g_mainWindow = host;
}

QWidget* MainWindowWidget()
{
    return g_mainWindow ? g_mainWindow->Window() : nullptr;
}
