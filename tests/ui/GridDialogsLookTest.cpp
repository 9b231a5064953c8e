// The grid dialogs as the user sees them, with the program's own English.ini:
// every text is English, and nothing overlaps or is cut off. With QUORVEL_GRAB_DIR
// set, the pictures are also written there to be looked at.
#include "support/AppFixture.h"
#include "ui/widgets/ColorButton.h"
#include "ui/dialogs/GridOptionsDlg.h"
#include "ui/dialogs/NewGridDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Goes by Unicode script, so Chinese punctuation such as the full-width colon, whose script is
// Common, does not count; only Han characters do.
bool HasHan(const QString& text)
{
    for (QChar c : text)
        if (c.script() == QChar::Script_Han)
            return true;
    return false;
}

class GridDialogsLookTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The build copies the resources beside the program; the tests live one folder down.
        const QDir programDir(QCoreApplication::applicationDirPath());
        for (const QString& candidate : {programDir.filePath("English.ini"), programDir.filePath("../English.ini")})
            if (QFile::exists(candidate)) {
                ASSERT_TRUE(QFile::copy(candidate, AppFile("English.ini")));
                // Stops after the first copy: QFile::copy does not overwrite, so copying the
                // second candidate as well would fail the assertion above.
                break;
            }
        // Catches the case where neither candidate exists and the loop copied nothing.
        ASSERT_TRUE(QFile::exists(AppFile("English.ini"))) << "the program's English.ini";
    }

    static void Keep(const QImage& image, const QString& name)
    {
        const QString dir = qEnvironmentVariable("QUORVEL_GRAB_DIR");
        if (!dir.isEmpty())
            image.save(QDir(dir).filePath(name + ".png"));
    }

    // Every text the dialog shows, by where it is shown.
    static QStringList ShownTexts(const QDialog& d)
    {
        QStringList texts = {d.windowTitle()};
        for (const QLabel* l : d.findChildren<QLabel*>())
            texts << l->text();
        // Push buttons and radio buttons both derive from QAbstractButton, so one loop covers
        // them. findChildren searches recursively, which also brings in the controls inside group
        // boxes.
        for (const QAbstractButton* b : d.findChildren<QAbstractButton*>())
            if (!qobject_cast<const CColorButton*>(b))
                texts << b->text();
        for (const QGroupBox* g : d.findChildren<QGroupBox*>())
            texts << g->title();
        // Takes the whole list and not just the current item, so an untranslated entry is found
        // even when it is not selected.
        for (const QComboBox* c : d.findChildren<QComboBox*>())
            for (int i = 0; i < c->count(); ++i)
                texts << c->itemText(i);
        return texts;
    }

    // Shown, every control lies inside its parent, no two controls of one parent
    // overlap, and each is at least as large as its text needs.
    void ExpectLaidOut(QDialog& d, const QString& name)
    {
        // The layout settles when the dialog is shown and its pending events are handled. Geometry
        // read before that could still change.
        d.show();
        QApplication::processEvents();
        Keep(d.grab().toImage(), name);
        QList<QWidget*> controls;
        // Top-level widgets such as a popup are dropped because their geometry is not relative to
        // a parent, and the type test leaves out internal helper widgets.
        for (QWidget* w : d.findChildren<QWidget*>())
            if (w->isVisible() && w->isWindow() == false
                && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                    || qobject_cast<QComboBox*>(w) || qobject_cast<QGroupBox*>(w)))
                controls << w;
        // Guards against an empty pass: with no controls found, the loops below would check
        // nothing.
        EXPECT_GE(controls.size(), 10);
        for (QWidget* w : controls) {
            const QString what = w->metaObject()->className() + QStringLiteral(" ") + w->property("text").toString();
            EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << what.toStdString();
            // A label's minimum can be smaller than its full text, so its sizeHint counts too;
            // expandedTo takes the larger width and the larger height. For other controls the
            // invalid QSize(), -1 by -1, leaves the minimum as it is.
            const QSize need = w->minimumSizeHint().expandedTo(qobject_cast<QLabel*>(w) ? w->sizeHint() : QSize());
            EXPECT_GE(w->width(), need.width()) << what.toStdString();
            EXPECT_GE(w->height(), need.height()) << what.toStdString();
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                EXPECT_GE(combo->width(), combo->sizeHint().width()) << "its longest item";
            }
            for (QWidget* other : controls) {
                // Geometries are in the parent's coordinates, so two controls are comparable only
                // when they share a parent. A group box is therefore not reported as overlapping
                // its own contents.
                if (other != w && other->parentWidget() == w->parentWidget()) {
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << what.toStdString() << " / " << other->metaObject()->className();
                }
            }
        }
        d.hide();
    }
};

TEST_F(GridDialogsLookTest, NewGridDialogInEnglishAndChinese)
{
    CQuorvelDoc& doc = MakeDocument();
    // The language is set before the dialog is built and filled. The Han check applies to English
    // alone, while the layout is checked in both languages because their texts differ in length.
    for (BYTE lang : {BYTE(LangEnglish), BYTE(LangSimplifiedChinese)}) {
        theApp.m_language = lang;
        CNewGridDlg d(doc);
        d.OnInitDialog();
        if (lang == LangEnglish) {
            for (const QString& t : ShownTexts(d))
                EXPECT_FALSE(HasHan(t)) << t.toStdString();
        }
        ExpectLaidOut(d, lang == LangEnglish ? "new_grid_en" : "new_grid_zh");
    }
}

TEST_F(GridDialogsLookTest, GridOptionsDialogInEnglishAndChinese)
{
    theApp.m_backgroundFill = 0x00204060;
    for (BYTE lang : {BYTE(LangEnglish), BYTE(LangSimplifiedChinese)}) {
        theApp.m_language = lang;
        CGridOptionsDlg d;
        // 1 is the round shape and 0 the square one; it is set before OnInitDialog fills the
        // controls.
        d.m_shape = 1;
        d.OnInitDialog();
        if (lang == LangEnglish) {
            for (const QString& t : ShownTexts(d))
                EXPECT_FALSE(HasHan(t)) << t.toStdString();
        }
        ExpectLaidOut(d, lang == LangEnglish ? "grid_options_en" : "grid_options_zh");
    }
}

}  // namespace
