/*
 * Gives the generator pages their common behaviour. Enter and a click on the OK button both end in
 * the virtual OnOK, which a page overrides to do its work. GenerateRun stores a generator's frames
 * in the current document and reports progress and lack of memory.
 */
#include "ui/dialogs/AutoPage.h"

#include "app/LanguageText.h"
#include "app/PanelLinks.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "document/QuorvelDoc.h"
#include "effects/pages/GeneratedRunStore.h"
#include "ui/dialogs/GridDialogCommon.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <climits>

CAutoPage::CAutoPage(QWidget* parent) : QWidget(parent) {}

void CAutoPage::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An accepted key event does not travel on to the parent, so the surrounding dialog never
        // acts on it.
        event->accept();
        OnOK();
        return;
    case Qt::Key_Escape:
        event->accept();
        OnCancel();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

QPushButton* CAutoPage::MakeOkButton()
{
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    // Enter reaches OK through the page's key handler, never the dialog's.
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    return ok;
}

int ReadCountEdit(const QLineEdit* edit)
{
    const long long value = ReadNumberEdit(edit);
    // Clamped because a plain cast could wrap: 4294967297 gives INT_MAX here instead of 1.
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : int(value);
}

QString GenerateOutOfMemoryText(qint64 stored)
{
    return LookupFormat(TextRule::ByLanguage, QStringLiteral("Message"), QStringLiteral("GenerateOutOfMemory"),
                        QStringLiteral("内存不足，只生成了 %d 帧。"), {FormatArg(stored)});
}

qint64 GenerateRun(const GeneratorPage& generator, QWidget* parent)
{
    CQuorvelDoc* doc = theApp.m_pDoc;
    // Without a document nothing is stored, and playback is left running.
    if (!doc)
        return 0;
    StopPlaybackFirst();
    ProgressSink* progress = theApp.m_pMainFrameLink;
    const StoredRun run = StoreGeneratedRun(*doc, generator, [progress](qint64 done, qint64 total) {
        // Storing covers the scale only up to 50: 30 of 120 frames report 30 * 50 / 120 = 12. The
        // minimum of 1 keeps early steps apart from the 0 that ends the progress.
        if (progress && total > 0)
            progress->OnProgress(int(std::max<qint64>(1, done * 50 / total)));
    });
    // The end of the progress, only when there was some.
    if (progress && run.stored > 0)
        progress->OnProgress(0);
    if (run.outOfMemory)
        MessageBox(GenerateOutOfMemoryText(run.stored), QString(), PromptButtons::Ok, PromptIcon::Warning, parent);
    return run.stored;
}
