#pragma once
// The main window: menus, bars, the grid view and the status bar.
#include <QMainWindow>

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;
};
