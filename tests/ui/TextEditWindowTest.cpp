// The text object's edit box as a window over the canvas view: it opens where the
// text is clicked in the toolbar's font, typed text reaches the object on the next
// click, its menu edits the text, and its size dialog keeps the box on the canvas.
#include "CanvasWindowsFixture.h"
#include "canvas/TextObject.h"
#include "ui/dialogs/AreaDlg.h"
#include "ui/view/TextEditWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QMenu>
#include <QSpinBox>

namespace {

class TextEditWindowTest : public CanvasWindowsTest
{
protected:
    // Opens a text box at logical (0, 0); its window box.
    CTextEditWindow& OpenText()
    {
        view->OnCommand(CmdCanvasToolText);
        Click(W(0, 0));
        text = dynamic_cast<CText*>(view->Engine().m_pCurrent);
        EXPECT_NE(text, nullptr);
        auto* box = dynamic_cast<CTextEditWindow*>(text ? text->m_pEditBox.get() : nullptr);
        EXPECT_NE(box, nullptr);
        if (!box || !box->Field())
            throw std::runtime_error("no edit window");
        return *box;
    }
    // Opens the box's menu and picks the item of command (0: none); the item texts.
    QStringList RunMenu(CTextEditWindow& box, int command)
    {
        QStringList shown;
        CurrentSeams().popupMenu = [&shown, command](QMenu& menu, const QPoint&) -> QAction* {
            QAction* pick = nullptr;
            for (QAction* a : menu.actions()) {
                if (a->isSeparator())
                    continue;
                shown << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
                if (a->data().toInt() == command)
                    pick = a;
            }
            return pick;
        };
        QWidget* port = box.Field()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), port->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(port, &event);
        return shown;
    }
    CText* text = nullptr;
};

TEST_F(TextEditWindowTest, OpensAtTheClickInTheToolbarFontAndTypedTextIsCommitted)
{
    CTextEditWindow& box = OpenText();
    CTextEditField* field = box.Field();
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->parentWidget(), Port());
    EXPECT_EQ(field->geometry().topLeft(), W(0, 0));
    EXPECT_EQ(field->geometry().size(), QSize(190, 190));
    EXPECT_EQ(field->font(), ToQFont(*text->m_pFont));

    // A size chosen on the toolbar reaches the box (when the toolbar has faces).
    if (host->textBar.m_fontNameCombo->count() > 0) {
        if (host->textBar.m_fontNameCombo->currentIndex() < 0)
            host->textBar.m_fontNameCombo->setCurrentIndex(0);
        host->textBar.m_fontSizeCombo->setCurrentIndex(11);
        emit host->textBar.m_fontSizeCombo->activated(11);
        EXPECT_EQ(text->m_pFont->lfHeight, 60);
        EXPECT_EQ(field->font(), ToQFont(*text->m_pFont));
    }

    QTest::keyClicks(field, QStringLiteral("Hi"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, QStringLiteral("yo"));
    EXPECT_EQ(box.GetLineCount(), 2);
    EXPECT_EQ(box.GetLine(1), QStringLiteral("yo"));

    // Scrolling the view keeps the box over its place on the canvas.
    view->resize(160, 130);
    view->ScrollTo(QPoint(40, 30));
    ASSERT_NE(view->ScrollPosition(), QPoint(0, 0));
    EXPECT_EQ(field->geometry().topLeft(), W(0, 0) - view->ScrollPosition());
    view->ScrollTo(QPoint(0, 0));
    EXPECT_EQ(field->geometry().topLeft(), W(0, 0));
    view->resize(320, 260);

    Click(W(120, 100));
    EXPECT_EQ(text->m_text, QStringLiteral("Hi\nyo"));
    EXPECT_TRUE(text->m_loaded);
    EXPECT_FALSE(field->isVisible());
}

TEST_F(TextEditWindowTest, MenuCommandsEditTheText)
{
    CTextEditWindow& box = OpenText();
    CTextEditField* field = box.Field();
    const QStringList shown = RunMenu(box, 0);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("撤消(&U)"), QStringLiteral("剪切(&T)"), QStringLiteral("复制(&C)"),
                                  QStringLiteral("粘贴(&P)"), QStringLiteral("删除(&D)"), QStringLiteral("全选(&A)"),
                                  QStringLiteral("移动编辑框(&M)"), QStringLiteral("设置编辑框大小(&S)")}));

    QTest::keyClicks(field, QStringLiteral("abc"));
    RunMenu(box, CmdTextBoxSelectAll);
    EXPECT_EQ(field->textCursor().selectedText(), QStringLiteral("abc"));
    RunMenu(box, CmdTextBoxCut);
    EXPECT_EQ(box.GetWindowText(), QString());
    RunMenu(box, CmdTextBoxPaste);
    RunMenu(box, CmdTextBoxPaste);
    EXPECT_EQ(box.GetWindowText(), QStringLiteral("abcabc"));
    RunMenu(box, CmdTextBoxUndo);
    EXPECT_EQ(box.GetWindowText(), QStringLiteral("abc"));
    RunMenu(box, CmdTextBoxSelectAll);
    RunMenu(box, CmdTextBoxCopy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
    RunMenu(box, CmdCanvasDelete);
    EXPECT_EQ(box.GetWindowText(), QString());

    // The move item switches the move mode and shows it checked.
    RunMenu(box, CmdTextBoxMove);
    EXPECT_TRUE(box.m_moveMode);
    EXPECT_TRUE(RunMenu(box, 0).contains(QStringLiteral("移动编辑框(&M)*")));
    RunMenu(box, CmdTextBoxMove);
    EXPECT_FALSE(box.m_moveMode);
}

TEST_F(TextEditWindowTest, SizeDialogResizesTheBoxWithinTheCanvas)
{
    CTextEditWindow& box = OpenText();
    m_prompter.dialogHandlers.push_back([](QDialog* dialog) {
        auto* area = qobject_cast<CAreaDlg*>(dialog);
        EXPECT_NE(area, nullptr);
        if (!area)
            return int(QDialog::Rejected);
        EXPECT_EQ(area->m_widthEdit->value(), 190);
        EXPECT_EQ(area->m_heightEdit->value(), 190);
        EXPECT_FALSE(area->m_xEdit->isEnabled() && area->m_originGroup->isEnabled());
        area->m_widthEdit->setValue(120);
        area->m_heightEdit->setValue(60);
        area->OnOK();
        return int(QDialog::Accepted);
    });
    RunMenu(box, CmdTextBoxSize);
    EXPECT_EQ(box.Field()->geometry(), QRect(W(0, 0), QSize(120, 60)));
    EXPECT_EQ(box.WindowRect().Width(), 120);

    // Sizes past the canvas or down to nothing are held to it.
    m_prompter.dialogHandlers.push_back([](QDialog* dialog) {
        auto* area = qobject_cast<CAreaDlg*>(dialog);
        if (!area)
            return int(QDialog::Rejected);
        area->m_widthEdit->setValue(std::numeric_limits<int>::max());
        area->m_heightEdit->setValue(0);
        EXPECT_EQ(area->m_widthEdit->value(), 300);
        EXPECT_EQ(area->m_heightEdit->value(), 1);
        area->OnOK();
        return int(QDialog::Accepted);
    });
    RunMenu(box, CmdTextBoxSize);
    EXPECT_EQ(box.Field()->geometry().size(), QSize(300, 1));

    // Cancelled (no handler): the box keeps its size.
    RunMenu(box, CmdTextBoxSize);
    EXPECT_EQ(box.Field()->geometry().size(), QSize(300, 1));
}

}  // namespace
