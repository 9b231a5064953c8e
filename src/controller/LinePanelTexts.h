#pragma once
// The texts of the line panel and its tools. Messages and the window title are
// Chinese in language 0 and come from English.ini (section "LinePanel") in the other
// languages; the control labels come from English.ini only in English and are the
// Chinese labels (converted in traditional Chinese) otherwise. Nothing is cached.
#include "document/LinePoint.h"

#include <QString>

namespace LinePanelText {

QString NoLineData();          // Save with an empty wiring
QString Mismatch();            // Open: another grid size or wiring mode
QString ReplaceQuestion();     // Open over an existing wiring
QString ResetQuestion();       // Reset of an existing wiring
QString NeonCopy();            // Copy in neon wiring
QString CopyHint();            // status pane while copying
QString ClipboardEmpty();      // nothing copied
QString PasteHint();           // status pane while pasting
QString PasteOccupied();       // paste target not free
QString SeveralPorts();        // clipboard spans several ports
// The delete question, with 1-based left, top, right and bottom.
QString DeleteQuestion(int left, int top, int right, int bottom);
QString PortError();           // port edit reads 0
// Only shown in language 0: an undo with nothing to undo.
QString NothingToUndo();

// Fixed texts, the same in every language.
QString SaveFileFail();
QString OpenFileFail();
QString NoWiringList();

// The panel's window title for the wiring mode.
QString WindowTitle(uint8_t mode);

// The panel's control labels.
enum class Control { ToolGroup, Port, SyncController, Copy, Open, Save, Paste, Reset, Delete, Undo };
QString ControlLabel(Control c);

// The tool tips of the page, by the labels' rule.
enum class Tip {
    MovePixel, InsertPixel, RangeCopy, LoadBackground, ResetTools, MoveBackground, Port, PortSpin, Palette,
};
QString ToolTip(Tip t);

}  // namespace LinePanelText
