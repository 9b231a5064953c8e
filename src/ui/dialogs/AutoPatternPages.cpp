/*
 * Turns a tab index into a finished page through a table of creator functions, one per page class.
 * BuildAutoPage creates the page, initialises it and shows it, and the caller owns the result.
 */
#include "ui/dialogs/AutoPatternPages.h"

#include "ui/dialogs/AutoPage.h"
#include "ui/dialogs/BlindsPage.h"
#include "ui/dialogs/BlocksPage.h"
#include "ui/dialogs/CurtainPage.h"
#include "ui/dialogs/DripPage.h"
#include "ui/dialogs/NotesPage.h"
#include "ui/dialogs/PaletteFillPage.h"
#include "ui/dialogs/PicturePage.h"
#include "ui/dialogs/TextPage.h"

#include <algorithm>

namespace {

using PageMaker = std::unique_ptr<CAutoPage> (*)(QWidget* parent);

template <typename Page>
std::unique_ptr<CAutoPage> Make(QWidget* parent)
{
    // The pointer to Page converts to one to CAutoPage, which gives all creators the same
    // signature for the table.
    return std::make_unique<Page>(parent);
}

// Tabs: curtain, blinds, stacking blocks, water drip, text, note bars, picture,
// palette fill.
const PageMaker kPages[kAutoPageCount] = {
    Make<CCurtainPage>, Make<CBlindsPage>, Make<CBlocksPage>, Make<CDripPage>,
    Make<CTextPage>,    Make<CNotesPage>,  Make<CPicturePage>, Make<CPaletteFillPage>,
};

}  // namespace

std::unique_ptr<CAutoPage> BuildAutoPage(int tab, QWidget* parent)
{
    // Keeps the table access in range: -1 gives page 0 and 9 gives page 7.
    const int index = std::clamp(tab, 0, kAutoPageCount - 1);
    std::unique_ptr<CAutoPage> page = kPages[index](parent);
    page->OnInitDialog();
    // A child added to a parent that is already visible stays hidden until it is shown.
    page->show();
    return page;
}
