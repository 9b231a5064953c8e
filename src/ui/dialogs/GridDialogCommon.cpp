#include "ui/dialogs/GridDialogCommon.h"

#include "app/LanguageText.h"
#include "app/QuorvelApp.h"

#include <QLineEdit>
#include <QPushButton>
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

QString GridDialogText(const QString& section, const QString& key, const QString& builtin)
{
    return LookupText(TextRule::EnglishOnly, section, key, builtin);
}

void SetOkCancelTexts(QPushButton* ok, QPushButton* cancel)
{
    const QString buttons = QStringLiteral("AutoButton");
    ok->setText(GridDialogText(buttons, QStringLiteral("ButtonConfirm"), QStringLiteral("确定")));
    cancel->setText(GridDialogText(buttons, QStringLiteral("ButtonCancel"), QStringLiteral("取消")));
}
