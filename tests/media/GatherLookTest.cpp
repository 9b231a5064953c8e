// The sampling dialog as the user sees it, in both languages: every text fits its
// control, nothing overlaps, the preview shows the capture. With QUORVEL_GRAB_DIR
// set the pictures are written there to be looked at. Also: every text the dialog
// looks up has its English text in the program's English.ini.
#include "GatherTestSupport.h"

#include "app/IniFile.h"
#include "ui/dialogs/GatherWindowDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

void Keep(const QImage& image, const QString& name)
{
    const QString dir = qEnvironmentVariable("QUORVEL_GRAB_DIR");
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(name + ".png"));
}

// The widget's rectangle in the dialog's coordinates.
QRect InDialog(const QWidget* w, const QWidget* dialog)
{
    return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size());
}

using GatherLookTest = GatherFixture;

TEST_F(GatherLookTest, EveryTextFitsInBothLanguages)
{
    for (BYTE lang : {BYTE(LangEnglish), BYTE(LangSimplifiedChinese)}) {
        theApp.m_language = lang;
        CGatherDlg& d = OpenDialog();
        d.m_frames.AddTail(SolidCapture(150, 100, 0x00FF8000));
        d.m_slider->setRange(1, 1);
        d.OnSliderBrowse();
        d.show();
        QApplication::processEvents();
        const QList<QWidget*> controls = {
            d.m_startGroup, d.m_sizeGroup, d.m_paramGroup, d.m_previewStatic, d.m_slider,
            d.m_sampleButton, d.m_playButton, d.m_stopButton, d.m_openButton, d.m_saveButton,
            d.m_deleteButton, d.m_deleteLabel, d.m_deleteCountEdit, d.m_vectorZoomCheck,
            d.m_displayLabel, d.m_displayModeCombo, d.m_okButton};
        for (int i = 0; i < controls.size(); ++i) {
            const QRect g = InDialog(controls[i], &d);
            EXPECT_TRUE(d.rect().contains(g)) << int(lang) << " " << i;
            EXPECT_GE(controls[i]->width(), controls[i]->minimumSizeHint().width()) << int(lang) << " " << i;
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(g.intersects(InDialog(controls[j], &d))) << int(lang) << " " << i << " " << j;
        }
        for (QLabel* l : {d.m_xLabel, d.m_yLabel, d.m_widthLabel, d.m_heightLabel, d.m_fpsLabel, d.m_countLabel,
                          d.m_deleteLabel, d.m_displayLabel})
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
        for (QPushButton* b : {d.m_sampleButton, d.m_playButton, d.m_stopButton, d.m_openButton, d.m_saveButton,
                               d.m_deleteButton, d.m_okButton})
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
        for (QGroupBox* g : {d.m_startGroup, d.m_sizeGroup, d.m_paramGroup})
            EXPECT_GE(g->width(), g->fontMetrics().horizontalAdvance(g->title())) << g->title().toStdString();

        const QImage picture = d.grab().toImage();
        // The preview shows the capture stretched over it, the rest is the dialog's colour.
        EXPECT_EQ(picture.pixel(d.m_previewRect.center()) & 0xFFFFFF, 0xFF8000u);
        Keep(picture, QStringLiteral("gather_dialog_%1").arg(lang));
        Keep(d.Marker()->grab().toImage(), QStringLiteral("gather_marker_%1").arg(lang));
    }
}

TEST(GatherEnglishTexts, EveryLookedUpKeyHasAnEnglishText)
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/../English.ini");
    ASSERT_TRUE(QFile::exists(path));
    CIniFile ini(path);
    ini.SetSection(QStringLiteral("Gather"));
    for (const char* key : {"ScreenUnavailable", "NothingToSave", "ConvertOutOfMemory"})
        EXPECT_TRUE(ini.Lookup(QString::fromLatin1(key)).has_value()) << key;
    ini.SetSection(QStringLiteral("Message"));
    EXPECT_TRUE(ini.Lookup(QStringLiteral("FileFormatError")).has_value());
}

}  // namespace
