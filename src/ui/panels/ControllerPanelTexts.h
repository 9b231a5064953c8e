#pragma once
// The label and button texts of the " Data " page in the interface languages.
#include <QStringList>

// In this order: controller, property, gray levels, output format, memory-card
// speed, scan enhancement, RGB order, cycle, open, save. English in language 1,
// simplified Chinese in language 0, the Chinese converted in language 2.
QStringList ControllerPanelLabelTexts(int language);
