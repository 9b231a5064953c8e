/*
 * Holds a picture taken from a file or from the current frame, shows it in a preview and generates
 * its entrance, wait and exit from the counts and effect chosen. The load and take handlers fill
 * m_picture, and the preview reads that same object, so they only have to request a repaint. OnOK
 * does nothing until a picture is there, then passes it with Params to PictureGenerator and the
 * result to GenerateRun. The effect is carried as a list index, so list order and StuntEffect
 * values must agree.
 */
#include "ui/dialogs/PicturePage.h"

#include "app/LanguageText.h"
#include "app/Prompt.h"
#include "app/QuorvelApp.h"
#include "document/BlockRegion.h"
#include "effects/pages/PictureGenerator.h"
#include "effects/stunt/StuntTexts.h"
#include "ui/dialogs/GridDialogCommon.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The preview area: the page's picture scaled to the frame's inside.
class PicturePreview : public QFrame
{
public:
    // Keeps a reference, not a copy, so a newly loaded picture appears at the next repaint without
    // being handed over. The picture has to exist for as long as the preview can paint.
    PicturePreview(const PagePicture& picture, QWidget* parent) : QFrame(parent), m_picture(picture)
    {
        setFrameShape(QFrame::Box);
        setMinimumSize(200, 120);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class draws the box first. The picture then goes into contentsRect(), which
        // leaves the border uncovered.
        QFrame::paintEvent(event);
        if (!m_picture.HasPicture())
            return;
        QPainter painter(this);
        // Drawing into a rectangle stretches the image to fill it, so the preview doesn't keep the
        // proportions: a square picture looks wide in a wide area.
        painter.drawImage(contentsRect(), m_picture.Picture());
    }

private:
    const PagePicture& m_picture;
};

QString Text(const char* section, const char* key, const char* builtin)
{
    // Sections and keys are plain ASCII, while the built-in texts are UTF-8 Chinese and need the
    // other conversion.
    return GridDialogText(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromUtf8(builtin));
}

void ShowPictureMessage(const char* key, const char* builtin, QWidget* parent)
{
    MessageBox(Text("Message", key, builtin), QString(), PromptButtons::Ok, PromptIcon::Warning, parent);
}

}  // namespace

QString PictureFileFilter()
{
    // Two filters separated by ";;", as Qt's file dialogs expect. A translation has to keep that
    // separator and the patterns in brackets.
    return BuiltinText(QStringLiteral("图片文件(*.bmp *.jpg);;所有文件(*)"));
}

CPicturePage::CPicturePage(QWidget* parent) : CAutoPage(parent)
{
    // m_picture is a member, so it is already constructed when the body runs and can be bound to
    // the preview here.
    m_preview = new PicturePreview(m_picture, this);
    m_loadButton = new QPushButton(QStringLiteral("装入图片"), this);
    m_currentFrameButton = new QPushButton(QStringLiteral("取当前帧"), this);
    m_entranceLabel = new QLabel(QStringLiteral("入场："), this);
    m_waitLabel = new QLabel(QStringLiteral("等待："), this);
    m_exitLabel = new QLabel(QStringLiteral("出场："), this);
    m_actionLabel = new QLabel(QStringLiteral("动作："), this);
    m_entranceEdit = MakeNumberEdit(this);
    m_waitEdit = MakeNumberEdit(this);
    m_exitEdit = MakeNumberEdit(this);
    // The loop variable is a reference to the pointer, so the new label is stored in the array
    // itself.
    for (QLabel*& label : m_frameLabels)
        label = new QLabel(QStringLiteral("帧"), this);
    m_effectCombo = new QComboBox(this);
    m_effectCombo->addItems(StuntListBuiltinTexts());
    m_effectCombo->setMaxVisibleItems(20);
    m_okButton = MakeOkButton();
    connect(m_loadButton, &QPushButton::clicked, this, &CPicturePage::OnLoadPicture);
    connect(m_currentFrameButton, &QPushButton::clicked, this, &CPicturePage::OnTakeCurrentFrame);

    auto* counts = new QGridLayout;
    // Both arrays and m_frameLabels run in the order entrance, wait, exit, so one row index picks
    // the label, edit and unit that belong together.
    QLabel* const labels[] = {m_entranceLabel, m_waitLabel, m_exitLabel};
    QLineEdit* const edits[] = {m_entranceEdit, m_waitEdit, m_exitEdit};
    for (int row = 0; row < 3; ++row) {
        counts->addWidget(labels[row], row, 0, Qt::AlignRight | Qt::AlignVCenter);
        counts->addWidget(edits[row], row, 1);
        counts->addWidget(m_frameLabels[row], row, 2);
    }
    // The effect takes the fourth row and spans the edit and unit columns.
    counts->addWidget(m_actionLabel, 3, 0, Qt::AlignRight | Qt::AlignVCenter);
    counts->addWidget(m_effectCombo, 3, 1, 1, 2);

    auto* pictureButtons = new QVBoxLayout;
    pictureButtons->addWidget(m_loadButton);
    pictureButtons->addWidget(m_currentFrameButton);
    pictureButtons->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_preview, 1);
    top->addLayout(pictureButtons);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(counts);
    bottom->addStretch(1);
    bottom->addWidget(m_okButton, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
}

void CPicturePage::OnInitDialog()
{
    // The starting values are 20 entrance frames, 10 waiting frames and no exit frames.
    m_entranceEdit->setText(QStringLiteral("20"));
    m_waitEdit->setText(QStringLiteral("10"));
    m_exitEdit->setText(QStringLiteral("0"));
    // Simplified Chinese keeps the constructor's texts, including the colons after the labels.
    // Other languages replace them with looked-up texts, whose defaults have no colon.
    if (theApp.m_language != LangSimplifiedChinese) {
        m_entranceLabel->setText(Text("AutoLabel", "Entrance", "入场"));
        m_waitLabel->setText(Text("AutoLabel", "WaitFor", "等待"));
        m_actionLabel->setText(Text("AutoLabel", "LabelAction", "动作"));
        m_exitLabel->setText(Text("AutoLabel", "Exeunt", "出场"));
        for (QLabel* label : m_frameLabels)
            label->setText(Text("AutoLabel", "Frame", "帧"));
        // The translated list must match the built-in one item for item, because Params casts the
        // index to StuntEffect. Clearing drops the selection, so it is set once after this block
        // for either language.
        m_effectCombo->clear();
        m_effectCombo->addItems(StuntListTexts());
        m_loadButton->setText(Text("AutoButton", "BtnLoad", "装入图片"));
        m_currentFrameButton->setText(Text("AutoButton", "BtnCurFrame", "取当前帧"));
        m_okButton->setText(Text("AutoButton", "ButtonConfirm", "确定"));
    }
    m_effectCombo->setCurrentIndex(0);
}

void CPicturePage::OnLoadPicture()
{
    const QString path = CurrentPrompter().OpenFileName(this, QString(), QString(), PictureFileFilter());
    // An empty path means the user cancelled, so the present picture stays.
    if (path.isEmpty())
        return;
    // The grid size goes along with the path. The preview is repainted only after a successful
    // load, and each failure has its own message.
    switch (m_picture.LoadFile(path, theApp.m_rows, theApp.m_cols)) {
    case PictureLoadResult::Loaded: m_preview->update(); break;
    case PictureLoadResult::Unreadable: ShowPictureMessage("PictureUnreadable", "无法读取图片文件。", this); break;
    case PictureLoadResult::TooLarge: ShowPictureMessage("PictureTooLarge", "图片太大，内存不足，无法装入。", this); break;
    }
}

void CPicturePage::OnTakeCurrentFrame()
{
    if (!theApp.m_pCurFrame)
        return;
    // Replaces a picture loaded earlier, since both sources fill the same m_picture.
    m_picture.TakeFrame(*theApp.m_pCurFrame, theApp.m_rows, theApp.m_cols);
    m_preview->update();
}

PictureRunParams CPicturePage::Params() const
{
    PictureRunParams p;
    SetRunTarget(p);
    // A list without a selection reports -1, which is raised to 0 so that the cast gets the first
    // effect.
    p.effect = StuntEffect(std::max(m_effectCombo->currentIndex(), 0));
    p.entranceFrames = ReadCountEdit(m_entranceEdit);
    p.waitingFrames = ReadCountEdit(m_waitEdit);
    p.exitFrames = ReadCountEdit(m_exitEdit);
    return p;
}

void CPicturePage::OnOK()
{
    // Leaves silently, without a message, when nothing has been loaded or taken yet.
    if (!m_picture.HasPicture())
        return;
    // Random is drawn here, once for the entrance and the exit.
    const PictureGenerator generator(m_picture.Picture(), Params());
    // Read back from the generator instead of the list, because a random choice is settled there.
    // This way m_effect names the effect used in the run that follows.
    m_effect = generator.Effect();
    GenerateRun(generator, this);
}
