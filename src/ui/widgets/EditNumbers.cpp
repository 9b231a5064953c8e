/*
 * Turns the text of a line edit into an optional int.
 */
#include "ui/widgets/EditNumbers.h"

#include <QLineEdit>

std::optional<int> IntFrom(const QLineEdit* edit)
{
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}
