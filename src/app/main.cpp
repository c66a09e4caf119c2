/*
 * Starts the program. With --new-database it only creates a database and exits, without any
 * window. Otherwise it shows the splash, opens the database through DatabaseOpener, builds the
 * main window, runs the first login and the file check, and only then enters the event loop. The
 * splash pointer is passed by reference to DatabaseOpener, which may delete and remake it, so main
 * always works with its current value.
 */
#include "admin/ui/TfrmOperLogin.h"
#include "app/AppTexts.h"
#include "app/ui/DatabaseOpener.h"
#include "app/ui/ErrorBoundary.h"
#include "app/ui/TfrmSplash.h"
#include "db/DataModule.h"
#include "db/NewDatabase.h"
#include "main/ui/TFrmMain.h"
#include "platform/ui/ProgramLook.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <QThread>

namespace {

struct Arguments {
    QString dataFolder;   // --data FOLDER: open FOLDER/Dossara.mdb instead of the configured one
    QString newDatabase;  // --new-database FOLDER: create FOLDER/Dossara.mdb and stop
};

// Only options that have a value after them are read, and the last repeat wins. For example, "prog
// --data X" gives args of size 3; at i = 1, 2 < 3 holds, so dataFolder becomes "X". A trailing
// "--data" with nothing after it is ignored.
Arguments parseArguments(int argc, char* argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    Arguments parsed;
    // The loop starts at 1 to skip the program path, and the ++i inside it steps over each
    // option's value.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--data"))
            parsed.dataFolder = args[++i];
        else if (args[i] == QLatin1String("--new-database"))
            parsed.newDatabase = args[++i];
    }
    return parsed;
}

int createDatabase(const QString& folder)
{
    QString reason;
    // The database is always named Dossara.mdb inside the given folder. On failure the reason goes
    // to standard error and the exit code is 1.
    if (!NewDatabase::create(QDir(folder).filePath(QStringLiteral("Dossara.mdb")), &reason)) {
        QTextStream(stderr) << reason << "\n";
        return 1;
    }
    return 0;
}

}

int main(int argc, char* argv[])
{
    const Arguments arguments = parseArguments(argc, argv);
    if (!arguments.newDatabase.isEmpty()) {
        QCoreApplication tool(argc, argv); // no display needed to make a database
        return createDatabase(arguments.newDatabase);
    }
    DossaraApplication app(argc, argv);
    ProgramLook::apply(app);

    auto* splash = new TfrmSplash;
    splash->show();
    splash->repaint();
    QApplication::setApplicationName(AppTexts::kApplicationTitle); // not the display name, which desktops append to every window title

    TdmData data;
    if (!arguments.dataFolder.isEmpty())
        data.setDataFolderOverride(arguments.dataFolder);
    // A false result means the operator cancelled or gave up, so the program ends quietly with
    // code 0. Deleting splash is harmless if the opener left it null.
    if (!DatabaseOpener(data, splash).open()) {
        delete splash;
        return 0;
    }
    splash->setLine(QStringLiteral("连接成功，正在登录 ....."));

    TFrmMain mainWindow(data);

    // The dots change once more, and the short sleep keeps the last line in view before the splash
    // is deleted.
    splash->setLine(QStringLiteral("连接成功，正在登录 ..."));
    QThread::msleep(20);
    splash->setLine(QStringLiteral("连接成功，正在登录 ....."));
    delete splash;
    splash = nullptr;

    // Declining the first login ends the program before the main window is shown.
    if (!TfrmOperLogin::run(LoginMode::FirstLogin, mainWindow))
        return 0;
    if (!confirmSoundDatabase(data)) // checked while the operator logged in
        return 0;
    mainWindow.show();
    return app.exec();
}
