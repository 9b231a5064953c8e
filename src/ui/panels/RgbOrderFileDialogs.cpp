/*
 * Connects the prompter's file dialogs with the reader and writer of RGB-order files. Cancelling
 * returns false silently, while a failed write or a malformed file also shows a message.
 */
#include "ui/panels/RgbOrderFileDialogs.h"

#include "app/Prompt.h"
#include "controller/ZephFile.h"

#include <QFileInfo>

namespace {

const QString kZephFilter = QStringLiteral("Zeph file(*.zeph)");

}  // namespace

bool SaveRgbOrderFile(const ControllerSettings& settings, QWidget* parent)
{
    QString path = CurrentPrompter().SaveFileName(parent, QString(), QString(), kZephFilter);
    if (path.isEmpty())
        return false;
    // Only a name without any suffix is completed: "order" becomes "order.zeph", but "order.txt"
    // stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".zeph");
    if (!WriteRgbOrderFile(path, settings)) {
        MessageBox(QStringLiteral("Save file fail."), QString(), PromptButtons::Ok, PromptIcon::None, parent);
        return false;
    }
    return true;
}

bool OpenRgbOrderFile(ControllerSettings& settings, QWidget* parent)
{
    // Reset before the dialog opens, so every way out, cancelling included, has passed it.
    settings.m_nullCount = 0;
    const QString path = CurrentPrompter().OpenFileName(parent, QString(), QString(), kZephFilter);
    if (path.isEmpty())
        return false;
    switch (ReadRgbOrderFile(path, settings)) {
    case ZephParseResult::Ok:
        return true;
    case ZephParseResult::NotOrderFile:  // another kind of file: ignored without a message
        return false;
    case ZephParseResult::Malformed:
        break;
    }
    // Reached for malformed files only; the other two results have returned above.
    MessageBox(QStringLiteral("Open file fail."), QString(), PromptButtons::Ok, PromptIcon::None, parent);
    return false;
}
