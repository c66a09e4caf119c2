// dossara-templates FOLDER: writes the default report templates (Qr/*.fr3)
// into the folder, built in the report designer's document and saved by it.
#include "reports/templates/DefaultTemplates.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "usage: dossara-templates FOLDER\n";
        return 2;
    }
    QString reason;
    if (!DefaultTemplates::saveAll(app.arguments().at(1), &reason)) {
        err << reason << '\n';
        return 1;
    }
    return 0;
}
