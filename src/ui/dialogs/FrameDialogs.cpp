#include "ui/dialogs/FrameDialogs.h"

#include "app/LanguageText.h"
#include "app/QuorvelApp.h"
#include "document/FrameClipboard.h"
#include "document/QuorvelDoc.h"
#include "app/Prompt.h"
#include "ui/dialogs/BrightnessDlg.h"
#include "ui/dialogs/ColorReplaceDlg.h"
#include "ui/dialogs/FrameRangeDlg.h"
#include "ui/dialogs/FrameRepeatDlg.h"
#include "ui/dialogs/PasteDlg.h"

FrameDialogRunners ProgramFrameDialogs()
{
    FrameDialogRunners r;
    r.frameRange = RunFrameRangeDlg;
    r.paste = RunPasteDlg;
    r.colorReplace = RunColorReplaceDlg;
    r.frameRepeat = RunFrameRepeatDlg;
    r.brightness = RunBrightnessDlg;
    return r;
}

FrameDialogRunners& FrameDialogs()
{
    static FrameDialogRunners runners = ProgramFrameDialogs();
    return runners;
}

bool RunFrameRangeDialog(FrameRangeOp op)
{
    const auto& run = FrameDialogs().frameRange;
    return run && run(op);
}

bool RunPasteDialog()
{
    const auto& run = FrameDialogs().paste;
    return run && run();
}

bool RunColorReplaceDialog()
{
    const auto& run = FrameDialogs().colorReplace;
    return run && run();
}

bool RunFrameRepeatDialog()
{
    const auto& run = FrameDialogs().frameRepeat;
    return run && run();
}

bool RunBrightnessDialog(QPoint first, QPoint second)
{
    const auto& run = FrameDialogs().brightness;
    return run && run(first, second);
}

QString ClipboardEmptyText()
{
    return LookupText(TextRule::EnglishUnlessChinese, QStringLiteral("Message"), QStringLiteral("ClipboardIsEmpty"),
                      QStringLiteral("剪贴板为空！不能进行粘贴操作。"));
}

void PasteFramesOrReportEmpty()
{
    if (TheFrameClipboard().frames.IsEmpty()) {
        MessageBox(ClipboardEmptyText());
        return;
    }
    StopPlaybackFirst();
    RunPasteDialog();
}
