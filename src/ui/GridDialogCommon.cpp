/*
 * Supplies the grid dialogs' error text and number fields: MakeNumberEdit limits what can be
 * typed, and ReadNumberEdit turns it into a number.
 */
#include "ui/GridDialogCommon.h"

#include "app/LanguageText.h"
#include "app/QuorvelApp.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

QString GridParameterErrorText()
{
    if (theApp.m_language == LangEnglish)
        return QStringLiteral("Parameter set error!");
    return BuiltinText(QStringLiteral("参数设置错误！"));
}

QLineEdit* MakeNumberEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignCenter);
    // The pattern accepts an empty field and digits of any length, so ReadNumberEdit has to cope
    // with both.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    const QFontMetrics fm(edit->font());
    edit->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("0000000")) + 16);
    return edit;
}

long long ReadNumberEdit(const QLineEdit* edit)
{
    bool ok = false;
    const long long value = edit->text().trimmed().toLongLong(&ok);
    return ok ? value : 0;
}
