/*
 * Forwards each frame dialog request to the runner stored for it in the seam registry and returns
 * its answer, or false when that runner is unset. Pasting first looks at the frame clipboard.
 */
#include "ui/dialogs/FrameDialogs.h"

#include "app/LanguageText.h"
#include "app/QuorvelApp.h"
#include "app/Seams.h"
#include "document/FrameClipboard.h"
#include "document/QuorvelDoc.h"
#include "app/Prompt.h"


bool RunFrameRangeDialog(FrameRangeOp op)
{
    const auto& run = CurrentSeams().frameRangeDialog;
    return run && run(op);
}

bool RunPasteDialog()
{
    const auto& run = CurrentSeams().pasteDialog;
    return run && run();
}

bool RunColorReplaceDialog()
{
    const auto& run = CurrentSeams().colorReplaceDialog;
    return run && run();
}

bool RunFrameRepeatDialog()
{
    const auto& run = CurrentSeams().frameRepeatDialog;
    return run && run();
}

bool RunBrightnessDialog(QPoint first, QPoint second)
{
    const auto& run = CurrentSeams().brightnessDialog;
    return run && run(first, second);
}

QString ClipboardEmptyText()
{
    return LookupText(TextRule::EnglishUnlessChinese, QStringLiteral("Message"), QStringLiteral("ClipboardIsEmpty"),
                      QStringLiteral("剪贴板为空！不能进行粘贴操作。"));
}

// The result of the paste dialog is dropped, so a caller can't tell a paste from a cancel.
void PasteFramesOrReportEmpty()
{
    // Tested first, so that an empty clipboard neither stops playback nor opens the dialog.
    if (TheFrameClipboard().frames.IsEmpty()) {
        MessageBox(ClipboardEmptyText());
        return;
    }
    StopPlaybackFirst();
    RunPasteDialog();
}
