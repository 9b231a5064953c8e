#pragma once
// The main window: menus, bars, the grid view and the status bar.
#include <QMainWindow>

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The caption: the document's title and the program's name.
    void SetDocumentTitle(const QString& title);

protected:
    // A modified document is offered for saving before the window closes.
    void closeEvent(QCloseEvent* event) override;
};
