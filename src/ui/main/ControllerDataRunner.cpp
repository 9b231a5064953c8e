/*
 * Returns a callable that forwards the document and wiring mode to RunLedDataDialog.
 */
#include "ui/main/ControllerDataRunner.h"

#include "ui/dialogs/LedDataDlg.h"

ControllerDataDialogRunner ProgramControllerDataDialog()
{
    return [](CQuorvelDoc& doc, WiringMode mode) { RunLedDataDialog(doc, mode); };
}
