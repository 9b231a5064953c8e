/*
 * Builds the about box in two steps. The constructor creates and lays out the widgets without
 * texts, then OnInitDialog fills in the texts of the current language and gives the links their
 * targets. RunAboutBox performs both steps before it runs the box modally. The mail link's text
 * and target both depend on a setting that MailAddress reads afresh from the settings file.
 */
#include "ui/dialogs/AboutDlg.h"

#include "app/IniFile.h"
#include "app/LanguageText.h"
#include "app/QuorvelApp.h"
#include "ui/widgets/AppPictures.h"
#include "ui/widgets/LinkStatic.h"
#include "ui/widgets/MainWindowHost.h"
#include "app/Prompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef QUORVEL_VERSION
// A fallback for builds that define no version. A definition from the build must be a quoted
// string literal, because QStringLiteral is applied to it below.
#define QUORVEL_VERSION "0.1"
#endif

namespace {

const QString kSection = QStringLiteral("About");

// Looks up one entry of the About section; builtin is the Chinese text passed along as the
// default.
QString AboutText(const char* key, const QString& builtin)
{
    return LookupText(TextRule::ByLanguageConverted, kSection, QString::fromLatin1(key), builtin);
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_iconLabel = new QLabel(this);
    m_iconLabel->setPixmap(AppIconPicture(48));
    m_iconLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_versionLabel = new QLabel(this);
    QFont bold = m_versionLabel->font();
    bold.setBold(true);
    m_versionLabel->setFont(bold);
    m_descriptionLabel = new QLabel(this);
    m_homeLabel = new QLabel(this);
    m_mailLabel = new QLabel(this);
    m_homeLink = new CLinkStatic(this);
    m_mailLink = new CLinkStatic(this);
    m_okButton = new QPushButton(this);
    // Makes Enter press this button, which accepts and so closes the box.
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* links = new QGridLayout;
    links->setHorizontalSpacing(8);
    links->addWidget(m_homeLabel, 0, 0);
    links->addWidget(m_homeLink, 0, 1, Qt::AlignLeft);
    links->addWidget(m_mailLabel, 1, 0);
    links->addWidget(m_mailLink, 1, 1, Qt::AlignLeft);
    // The link column takes all spare width, so the label column stays narrow and each link sits
    // right beside its label.
    links->setColumnStretch(1, 1);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_versionLabel);
    texts->addWidget(m_descriptionLabel);
    texts->addSpacing(6);
    texts->addLayout(links);
    texts->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(m_iconLabel, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    // The dialog always keeps the size its layout asks for. It therefore adapts when OnInitDialog
    // puts in texts of another length, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CAboutDlg::MailAddress()
{
    CIniFile ini(theApp.SettingsPath());
    ini.SetSection(QStringLiteral("main"));
    // Trimming turns a value made only of blanks into an empty string, so callers need only test
    // isEmpty to find the setting unset.
    return ini.GetString(QStringLiteral("Mail"), QString()).trimmed();
}

void CAboutDlg::OnInitDialog()
{
    setWindowTitle(AboutText("Title", QStringLiteral("关于 Lumivox")));
    m_versionLabel->setText(LookupFormat(TextRule::ByLanguageConverted, kSection, QStringLiteral("Version"),
                                         QStringLiteral("Quorvel 版本 %s"),
                                         {QStringLiteral(QUORVEL_VERSION)}));
    m_descriptionLabel->setText(AboutText("Description", QStringLiteral("LED 点光源与霓虹灯动画编辑器")));
    m_homeLabel->setText(AboutText("HomeLabel", QStringLiteral("主页：")));
    m_mailLabel->setText(AboutText("MailLabel", QStringLiteral("邮件：")));
    m_okButton->setText(AboutText("ButtonOK", QStringLiteral("确定")));

    m_homeLink->setText(AboutText("HomeLink", QStringLiteral("Quorvel 主页")));
    m_homeLink->PreSubclassWindow();
    m_homeLink->SetURL(HomeTarget());
    m_homeLink->SetUnderline(false);

    // Read once, so that the link's text and its target come from the same value.
    const QString address = MailAddress();
    m_mailLink->setText(address.isEmpty() ? AboutText("MailLink", QStringLiteral("给我们写信")) : address);
    m_mailLink->PreSubclassWindow();
    // Without an address the mail link has no target and is plain text.
    m_mailLink->SetURL(address.isEmpty() ? QString() : QStringLiteral("mailto:") + address);
    m_mailLink->SetUnderline(false);
}

void RunAboutBox()
{
    // The box lives on the stack and is destroyed on return, so each call starts with new widgets
    // and current texts.
    CAboutDlg about(MainWindowWidget());
    about.OnInitDialog();
    RunModal(&about);
}
