#pragma once
// The texts of the effect lists of the text and picture pages: the 53 effects and
// "随机" (Random), in list order.
#include <QStringList>

// The built-in simplified-Chinese texts, 54 items.
QStringList StuntListBuiltinTexts();
// The list as the current language shows it: in English the texts of section
// "Stunts", keys "Stunt2" to "Stunt55" (empty when missing); in traditional Chinese
// the built-in texts converted; otherwise the built-in texts.
QStringList StuntListTexts();
