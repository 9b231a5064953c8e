#pragma once
// The pages of the automatic pattern dialog by tab: a page is added with its own
// file and one line in the table of AutoPatternPages.cpp.
#include <memory>

class CAutoPage;
class QWidget;

constexpr int kAutoPageCount = 8;

// A new page of the tab (0..7; any index above 6 is the palette-fill tab), its
// controls set to their defaults and the texts of the current language.
std::unique_ptr<CAutoPage> BuildAutoPage(int tab, QWidget* parent);
