#pragma once
// The frame dialogs over a document of four 2 x 3 frames, frame k holding k + 1 in
// every cell, with the play strip showing frame 3 and playback running.
#include "support/AppFixture.h"
#include "support/RecordingLinks.h"
#include "document/BlockRegion.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class StripAtFrame : public PlayPanelLink
{
public:
    void SetFrameCount(int n, bool) override { count = n; }
    void ShowCurrentFrame(int index) override { shown = index; }
    int GetCurrentFrameIndex() override { return shown; }
    int count = 0;
    int shown = 2;
};

class FrameDialogsFixture : public AppFixture
{
protected:
    void SetUp() override;

    void MakeFrames(int n);
    // The first cell of every frame.
    std::vector<COLORREF> FirstCells() const;

    // The next dialog run: act works on it like the user; the dialog's result (OK
    // pressed and accepted, or still open or cancelled) is the answer.
    template <typename D>
    void OnDialog(std::function<void(D&)> act)
    {
        m_prompter.dialogHandlers.push_back([act](QDialog* d) {
            auto* dlg = qobject_cast<D*>(d);
            EXPECT_NE(dlg, nullptr) << d->metaObject()->className();
            if (!dlg)
                return int(QDialog::Rejected);
            act(*dlg);
            return dlg->result();
        });
    }
    // Copies the program's English.ini into the program folder.
    void UseProgramEnglishFile();
    // The visible texts of a dialog: title, labels, buttons, check boxes, list items.
    static QStringList TextsOf(QWidget* dialog);
    static bool HasChinese(const QString& text);

    StripAtFrame strip;
    RecordingMainFrame main;
    BlockRegion region;
};
