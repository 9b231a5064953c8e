/*
 * Builds the parts that the grid and frame dialogs have in common, so that they look and read
 * alike. A dialog makes its edits and buttons here, fills a grid with labelled rows and passes
 * that grid to LayOutWithOkCancel as the body. Number edits hold back only the wrong characters;
 * the range is checked by the dialog when it reads them.
 */
#include "ui/dialogs/GridDialogCommon.h"

#include "app/LanguageText.h"
#include "app/QuorvelApp.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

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
    // The pattern also accepts an empty text and any number of digits, and setText is not checked
    // against it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    const QFontMetrics fm(edit->font());
    edit->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("0000000")) + 16);
    return edit;
}

long long ReadNumberEdit(const QLineEdit* edit)
{
    bool ok = false;
    // Empty text and values beyond 64 bits both fail to convert and give 0, which a caller's
    // "below 1" test then refuses.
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

void AddLabelledRows(QGridLayout* grid, const QList<QPair<QLabel*, QWidget*>>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(rows[i].first, i, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(rows[i].second, i, 1);
        // A mnemonic in the label's text moves the focus to its buddy.
        rows[i].first->setBuddy(rows[i].second);
    }
}

void MakeOkCancel(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel)
{
    ok = new QPushButton(QStringLiteral("确定"), dialog);
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("取消"), dialog);
    // OK is left unconnected because each dialog has to check its input before it may close.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

void LayOutWithOkCancel(QDialog* dialog, QLayout* body, QPushButton* ok, QPushButton* cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addLayout(body);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // Fixes the dialog at its layout's size hint and follows it when longer texts are set later.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
