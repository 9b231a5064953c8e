#pragma once
// The about box: the program's icon, name and version, and two links.
#include <QDialog>

class CLinkStatic;
class QLabel;
class QPushButton;

class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    // Texts in the interface language and the links' targets: the home link's
    // fixed target and "mailto:" with the address of the setting "Mail".
    void OnInitDialog();

    CLinkStatic* HomeLink() const { return m_homeLink; }
    CLinkStatic* MailLink() const { return m_mailLink; }
    QLabel* VersionLabel() const { return m_versionLabel; }
    QLabel* DescriptionLabel() const { return m_descriptionLabel; }
    QLabel* HomeLabel() const { return m_homeLabel; }
    QLabel* MailLabel() const { return m_mailLabel; }
    QPushButton* OkButton() const { return m_okButton; }

    // The home link's target: seventeen blanks.
    static QString HomeTarget() { return QString(17, QLatin1Char(' ')); }
    // The mail address of the about box (section "main", key "Mail"), empty when unset.
    static QString MailAddress();

private:
    QLabel* m_iconLabel = nullptr;
    QLabel* m_versionLabel = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QLabel* m_homeLabel = nullptr;
    QLabel* m_mailLabel = nullptr;
    CLinkStatic* m_homeLink = nullptr;   // control 1088
    CLinkStatic* m_mailLink = nullptr;   // control 1032
    QPushButton* m_okButton = nullptr;
};

// Runs the about box modally over the main window.
void RunAboutBox();
