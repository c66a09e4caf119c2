/*
 * Runs the built program as a separate process from a temporary copy of its folder, shown on an
 * XDisplay. prepare copies the folder without its data and settings, runs the demo tool there to
 * make the database, and opens that database. start then launches the program from the same
 * folder, so prepare must come first. Output from both channels is merged and kept across output()
 * calls. The destructor closes the database and kills a program that is still running.
 */
#include "ProgramRun.h"

#include "XDisplay.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// The built program folder without its data and settings.
void copyProgramFolder(const QString& from, const QString& to)
{
    // Names are compared with the first segment of the relative path. "data/Dossara.mdb" and the
    // top-level "config.ini" stay behind, while "lib/config.ini" is copied.
    static const QStringList kLeftBehind = {QStringLiteral("data"), QStringLiteral("demo-data"), QStringLiteral("temp"),
                                            QStringLiteral("config.ini")};
    QDirIterator files(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString relative = QDir(from).relativeFilePath(source);
        if (kLeftBehind.contains(relative.section(QLatin1Char('/'), 0, 0)))
            continue;
        const QString target = QDir(to).filePath(relative);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(source, target);
        // Copying the permissions keeps the program and the demo tool executable in the copy.
        QFile::setPermissions(target, QFileInfo(source).permissions());
    }
    // An empty temp folder takes the place of the one left behind.
    QDir(to).mkpath(QStringLiteral("temp"));
}

}

ProgramRun::ProgramRun(const XDisplay& display) : m_display(display)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

ProgramRun::~ProgramRun()
{
    // The database is closed before the program is killed.
    m_database.close();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool ProgramRun::prepare(int archives, QString* reason)
{
    copyProgramFolder(QStringLiteral(DOSSARA_DIST), m_folder.path());

    QProcess demo;
    demo.setProcessChannelMode(QProcess::MergedChannels);
    demo.start(m_folder.filePath(QStringLiteral("dossara-demo")),
               {m_folder.filePath(QStringLiteral("data")), QStringLiteral("--archives"), QString::number(archives)});
    // The demo tool gets two minutes. A timeout or a nonzero exit code puts the tool's merged
    // output into the reason.
    if (!demo.waitForFinished(120000) || demo.exitCode() != 0) {
        *reason = QStringLiteral("dossara-demo failed: ") + QString::fromUtf8(demo.readAll());
        return false;
    }
    if (!m_database.open(m_folder.filePath(QStringLiteral("data/Dossara.mdb")), reason))
        return false;
    return true;
}

bool ProgramRun::start()
{
    m_process.setProcessEnvironment(m_display.environment());
    m_process.setWorkingDirectory(m_folder.path());
    m_process.start(m_folder.filePath(QStringLiteral("dossara")), {});
    return m_process.waitForStarted(10000);
}

bool ProgramRun::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

bool ProgramRun::waitForExit(int timeoutMs)
{
    return XDisplay::waitUntil([this] { return !isRunning(); }, timeoutMs);
}

QString ProgramRun::output()
{
    // readAll drains only what arrived since the last call. Keeping it in m_output lets a failing
    // test print the whole run.
    m_output += QString::fromUtf8(m_process.readAll());
    return m_output;
}

Connection& ProgramRun::database()
{
    return m_database;
}

qint64 ProgramRun::count(const QString& statement)
{
    return m_database.scalar(statement).toLongLong();
}
