#include "app/QuorvelApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The Flash dialog's web view shares its graphics contexts with the program.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    if (!theApp.InitInstance(QCoreApplication::arguments()))
        return 1;
    const int rc = app.exec();
    const int exitCode = theApp.ExitInstance();
    return rc ? rc : exitCode;
}
