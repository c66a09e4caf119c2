#pragma once

#include "db/Connection.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class XDisplay;

// The real program in a program folder of its own (a copy of the built one)
// on a demo database, started on a virtual display.
class ProgramRun {
public:
    explicit ProgramRun(const XDisplay& display);
    ~ProgramRun();

    // Makes the demo database; false, with the reason, when that fails.
    bool prepare(int archives, QString* reason);
    bool start();
    bool isRunning() const;
    bool waitForExit(int timeoutMs);
    int exitCode() const { return m_process.exitCode(); }
    QString output();
    // The program folder, with the files shipped beside the program.
    QString folder() const { return m_folder.path(); }

    // The program's database, opened beside the running program.
    Connection& database();
    qint64 count(const QString& statement);

private:
    const XDisplay& m_display;
    QTemporaryDir m_folder;
    QProcess m_process;
    Connection m_database;
    QString m_output;
};
