/*
 * Hosts the pattern pages behind a tab bar and keeps a single page object alive for the selected
 * tab. The constructor builds only the frame, the tab bar and the exit button; OnInitDialog then
 * fills in the tabs and opens page 0, so it has to run before the dialog is shown. From there each
 * tab change goes through OnSelChange, which swaps the page held in m_page.
 */
#include "ui/dialogs/AutoPatternDlg.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "ui/dialogs/AutoPatternPages.h"
#include "ui/widgets/MainWindowHost.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// UTF-8 captions in tab order. The order must match the page table in AutoPatternPages.cpp, since
// the tab index selects both.
const char* const kTabCaptions[kAutoPageCount] = {
    "拉幕", "百叶窗", "堆积木", "滴水", "文字输入", "音符跳动", "图片", "调色盘填充",
};

const QString kTitle = QStringLiteral("自动花样");

}  // namespace

CAutoPatternDlg::CAutoPatternDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("Dialog"));

    m_tabCtrl = new QTabBar(this);
    m_tabCtrl->setExpanding(false);
    m_tabCtrl->setDrawBase(false);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    m_pageArea = new QWidget(frame);
    m_pageArea->setMinimumSize(480, 300);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(10, 10, 10, 10);
    frameLayout->addWidget(m_pageArea);
    auto* areaLayout = new QVBoxLayout(m_pageArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);

    m_exitButton = new QPushButton(QStringLiteral("退出"), this);
    connect(m_exitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_exitButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(0);
    layout->addWidget(m_tabCtrl);
    layout->addWidget(frame, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

CAutoPatternDlg::~CAutoPatternDlg()
{
    // Deletes the page while m_pageArea still exists. The page is also a Qt child of that widget,
    // and deleting it here takes it off the child list before the base class deletes the children.
    m_page.reset();
}

void CAutoPatternDlg::OnInitDialog()
{
    QStringList captions;
    QString title;
    if (theApp.m_language == LangTraditionalChinese) {
        for (const char* caption : kTabCaptions)
            captions << BuiltinText(QString::fromUtf8(caption));
        title = BuiltinText(kTitle);
    } else {
        if (theApp.m_language == LangEnglish)
            m_exitButton->setText(QStringLiteral("Exit"));
        // The text keys count from 1: tab 0 looks up TabSheet1 and tab 7 TabSheet8, each with the
        // built-in caption as its default.
        for (int i = 0; i < kAutoPageCount; ++i)
            captions << LookupText(TextRule::ByLanguage, QStringLiteral("AutoPageControl"),
                                   QStringLiteral("TabSheet%1").arg(i + 1), QString::fromUtf8(kTabCaptions[i]));
        title = LookupText(TextRule::ByLanguage, QStringLiteral("AutoTile"), QStringLiteral("Title"), kTitle);
    }
    setWindowTitle(title);

    // Removing and adding tabs changes the current index. With the signals blocked, a repeated
    // call does not build a page for each of those steps.
    const QSignalBlocker block(m_tabCtrl);
    while (m_tabCtrl->count())
        m_tabCtrl->removeTab(0);
    for (const QString& caption : captions)
        m_tabCtrl->addTab(caption);
    m_tabCtrl->setCurrentIndex(0);
    // The unique connection keeps a second OnInitDialog from building every page twice per tab
    // change.
    connect(m_tabCtrl, &QTabBar::currentChanged, this, &CAutoPatternDlg::OnSelChange, Qt::UniqueConnection);
    // Called by hand because the blocked tab bar reports nothing for its first tab.
    OnSelChange(0);
}

void CAutoPatternDlg::OnSelChange(int index)
{
    // The old page goes before the new one is built: one page lives at a time.
    m_page.reset();
    m_page = BuildAutoPage(index, m_pageArea);
    m_pageArea->layout()->addWidget(m_page.get());
}

void CAutoPatternDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();  // no default button: Enter does nothing
        return;
    }
    // Other keys keep their dialog meaning, so Esc still closes the dialog.
    QDialog::keyPressEvent(event);
}

AutoPatternDialogRunner ProgramAutoPatternDialog()
{
    return [](CQuorvelDoc&) {
        CAutoPatternDlg dialog(MainWindowWidget());
        // A new dialog is built for each run, so nothing typed on a page carries over to the next
        // one.
        dialog.OnInitDialog();
        RunModal(&dialog);
    };
}
