#pragma once
// A page of the automatic pattern dialog. The dialog builds the page of the chosen
// tab over its page area and deletes it when another tab is chosen, so a page keeps
// no state beyond its life. Enter inside the page presses the page's OK, which
// generates a run of frames and leaves the page open; Esc inside the page does
// nothing (it never reaches the dialog).
#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"

#include <QString>
#include <QWidget>

class GeneratorPage;
class QLineEdit;
class QPushButton;

class CAutoPage : public QWidget
{
    Q_OBJECT
public:
    explicit CAutoPage(QWidget* parent);

    // Control defaults and the texts of the current language.
    virtual void OnInitDialog() {}
    // Checks the inputs and generates; the page stays open with its values.
    virtual void OnOK() {}
    // Esc inside the page: nothing.
    virtual void OnCancel() {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The page's OK button "确定", wired to OnOK.
    QPushButton* MakeOkButton();
};

// A digits-only edit's value as an int (0 when empty); a value too large for an int
// counts as the largest int, which the memory check then refuses.
int ReadCountEdit(const QLineEdit* edit);

// The run's grid and target: the current grid, and the hand panel's block region
// when it is usable on it (otherwise the whole grid).
template <typename RunParams>
void SetRunTarget(RunParams& p)
{
    p.rows = theApp.m_rows;
    p.cols = theApp.m_cols;
    if (const std::optional<BlockRegion> region = UsableBlockRegion())
        p.region = *region;
}

// Stores the generator's run into the document: playback stops first, the status
// bar shows the progress, and running out of memory shows a message naming the
// frames stored. Returns the number of frames stored.
qint64 GenerateRun(const GeneratorPage& generator, QWidget* parent);
// The message shown when a run did not fit into memory.
QString GenerateOutOfMemoryText(qint64 stored);
