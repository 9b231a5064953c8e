// The widgets as the user sees them: nothing overlaps or is cut off. With
// QUORVEL_GRAB_DIR set, the pictures are also written there to be looked at.
#include "app/CommandIds.h"
#include "support/AppFixture.h"
#include "ui/widgets/CoolTabCtrl.h"
#include "ui/widgets/DockDialogBar.h"
#include "ui/panels/PlayPanel.h"
#include "ui/main/ToolbarIcons.h"
#include "ui/widgets/UpDownControl.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolBar>

namespace {

// The result of save() is ignored, so a directory that cannot be written never fails a test. The
// small-picture limit is on width alone: a 90 pixel wide grab also gets a copy 360 pixels wide.
void Keep(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("QUORVEL_GRAB_DIR");
    if (dir.isEmpty())
        return;
    image.save(QDir(dir).filePath(name + ".png"));
    // Small pictures also four times as large, pixel by pixel.
    if (image.width() <= 300)
        image.scaled(image.size() * 4).save(QDir(dir).filePath(name + "_x4.png"));
}

class WidgetLookTest : public AppFixture
{
protected:
    // The strip's controls lie side by side inside it, each as large as it asks to be.
    static void ExpectLaidOut(CPlayPanel& panel)
    {
        // The position in this list is the number a failed expectation prints: 0 is the spare
        // button, 4 the frame edit.
        const QList<QWidget*> controls = {panel.m_spareButton, panel.m_speedLabel, panel.m_speedSlider,
                                          panel.m_frameLabel,  panel.m_frameEdit,  panel.m_spin,
                                          panel.m_frameSlider};
        for (int i = 0; i < controls.size(); ++i) {
            const QRect g = controls[i]->geometry();
            EXPECT_TRUE(panel.rect().contains(g)) << i;
            // Starting at i + 1 compares each pair once and never a control with itself, so the
            // seven controls give 21 pairs. Controls that merely touch do not intersect.
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(g.intersects(controls[j]->geometry())) << i << " " << j;
        }
        EXPECT_GE(panel.m_speedLabel->width(), panel.m_speedLabel->sizeHint().width());
        EXPECT_GE(panel.m_frameLabel->width(), panel.m_frameLabel->sizeHint().width());
        const QFontMetrics fm(panel.m_frameEdit->font());
        // The edit has no text of its own to measure, so it must hold five digits in its current
        // font plus 8 pixels.
        EXPECT_GE(panel.m_frameEdit->width(), fm.horizontalAdvance("99999") + 8);
    }
};

TEST_F(WidgetLookTest, PlayStripInBothLanguages)
{
    WriteAppFile("English.ini", "[Panel]\nPanelRate=Play speed:\nPanelFrame=Frame:\nsPlayRate=Play speed: %d fps\n");
    for (BYTE lang : {BYTE(LangSimplifiedChinese), BYTE(LangEnglish)}) {
        // The language is global, so it is set before the panel is constructed, and each pass
        // builds a new panel instead of switching an existing one.
        theApp.m_language = lang;
        CPlayPanel panel;
        panel.SetFrameCount(250, false);
        panel.ShowCurrentFrame(122);
        panel.show();
        // Layout and paint events are posted, so they have to run before the geometry is measured
        // or grabbed.
        QApplication::processEvents();
        ExpectLaidOut(panel);
        Keep(panel.grab().toImage(), QStringLiteral("play_panel_%1").arg(lang));
    }
}

TEST_F(WidgetLookTest, TabControlTitlesStayInsideTheirTabs)
{
    // The two widths force the two cases: at 170 pixels every title must fit in full, at 90 every
    // title must be shortened.
    for (int width : {170, 90}) {
        QWidget host;
        host.resize(width, 200);
        // Declared after host and therefore destroyed before it, so the host never gets to delete
        // a control that lives on the stack.
        CCoolTabCtrl tabs;
        tabs.Create(CCoolTabCtrl::TabsBottom, QRect(0, 0, width, 200), &host, 125);
        for (const char* t : {"Animate", " Data ", " Line "}) {
            auto* page = new QLabel(QString::fromLatin1(t).trimmed() + " page", &tabs);
            page->setAutoFillBackground(true);
            tabs.AddPage(page, QString::fromLatin1(t));
        }
        tabs.UpdatePages();
        tabs.SetActivePage(1);
        host.show();
        QApplication::processEvents();
        const QFontMetrics fm(tabs.m_font);
        for (int i = 0; i < tabs.GetPageCount(); ++i) {
            const QRect tab = tabs.GetPage(i)->m_tabRect;
            // x plus width is one past the tab's last column, so the bound is 167 for the wide
            // control and 87 for the narrow one.
            EXPECT_LE(tab.x() + tab.width(), width - 6 + 3) << width;
            // The title is fitted again here with the control's own font and the tab's width less
            // 7, so the check is made on text and not on pixels.
            const QString shown = CCoolTabCtrl::FitTitle(tabs.GetPage(i)->m_title, tab.width() - 7, fm);
            if (width == 170)
                EXPECT_EQ(shown, tabs.GetPage(i)->m_title);
            else
                EXPECT_TRUE(shown.endsWith("...")) << shown.toStdString();
        }
        Keep(host.grab().toImage(), QStringLiteral("tab_control_%1").arg(width));
    }
}

TEST_F(WidgetLookTest, PlayBarUnderTheToolbarRow)
{
    QMainWindow frame;
    frame.resize(1000, 500);
    auto* toolbar = frame.addToolBar("main");
    for (int id : {CmdFileNew, CmdFileOpen, CmdFileSave, CmdEditCut, CmdEditCopy, CmdEditPaste, CmdFilePrint,
                   CmdAppAbout})
        toolbar->addAction(ToolbarIcon(id), QString::number(id));
    auto* central = new QLabel("grid view");
    central->setAlignment(Qt::AlignCenter);
    frame.setCentralWidget(central);
    auto* panel = new CPlayPanel;
    auto* bar = new CDockDialogBar(&frame);
    // Everything below needs a working bar, so a failure ends the test here.
    ASSERT_TRUE(bar->Create(&frame, panel, QString::fromUtf8("面板1")));
    frame.addDockWidget(Qt::TopDockWidgetArea, bar);
    frame.show();
    QApplication::processEvents();

    // Toolbar, bar and central widget are all placed in the frame's coordinates, which is why
    // their geometries can be compared directly.
    EXPECT_GE(bar->geometry().top(), toolbar->geometry().bottom());
    EXPECT_LE(bar->geometry().bottom(), central->geometry().top());
    EXPECT_GE(panel->height(), panel->minimumHeight());
    EXPECT_TRUE(bar->Caption()->rect().contains(bar->m_dockButtonRect));
    ExpectLaidOut(*panel);
    Keep(frame.grab().toImage(), "play_bar_top");
    Keep(bar->grab(QRect(0, 0, 120, bar->height())).toImage(), "play_bar_top_caption");

    // Adding a bar that is already docked moves it to the new area. From here on the test only
    // takes pictures and expects nothing of the layout.
    frame.addDockWidget(Qt::LeftDockWidgetArea, bar);
    QApplication::processEvents();
    Keep(bar->grab().toImage(), "play_bar_left");

    bar->ToggleDocking();
    QApplication::processEvents();
    Keep(bar->grab().toImage(), "play_bar_floating");
    Keep(bar->grab(QRect(bar->width() - 60, 0, 60, 24)).toImage(), "play_bar_floating_buttons");
}

TEST(ToolbarIcons, EightDistinctPictures)
{
    const int ids[] = {CmdFileNew, CmdFileOpen, CmdFileSave, CmdEditCut, CmdEditCopy, CmdEditPaste, CmdFilePrint,
                       CmdAppAbout};
    std::vector<QImage> images;
    // Eight cells of 128 pixels (16 enlarged 8 times) and seven gaps of 8 make 1024 + 56 = 1080
    // pixels by 128.
    QImage sheet(16 * 8 * 8 + 7 * 8, 16 * 8, QImage::Format_ARGB32);
    sheet.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter p(&sheet);
    for (int id : ids) {
        const QImage image = DrawToolbarImage(id);
        // The pixel loops below read exactly 16 by 16 pixels, so another size must stop the test
        // first.
        ASSERT_EQ(image.size(), QSize(16, 16)) << id;
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaque += qAlpha(image.pixel(x, y)) > 0;
        // Partly transparent pixels count too. A picture needs more than 40 of its 256 pixels
        // drawn and at least one left fully transparent, which rules out both an empty and a solid
        // square.
        EXPECT_GT(opaque, 40) << id;
        EXPECT_LT(opaque, 256) << id;
        for (const QImage& other : images)
            EXPECT_NE(image, other) << id;
        // The cell comes from the number of pictures stored so far, so the drawing must precede
        // push_back: the third picture starts at 2 * 136 = 272.
        p.drawImage(QRect(int(images.size()) * (128 + 8), 0, 128, 128), image);
        images.push_back(image);
        EXPECT_FALSE(ToolbarIcon(id).isNull());
    }
    // The painter has to let go of the sheet before the sheet is saved.
    p.end();
    Keep(sheet, "toolbar_icons");
    // An id without a picture gives a null image and a null icon, not a blank one.
    EXPECT_TRUE(DrawToolbarImage(0).isNull());
    EXPECT_TRUE(ToolbarIcon(CmdFileSaveAs).isNull());
}

}  // namespace
