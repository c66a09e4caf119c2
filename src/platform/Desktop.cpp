/*
 * Opens files and web addresses through the desktop, and starts, finds and ends programs.
 * openWithDesktop checks a local target, makes its path absolute and hands it to whatever Desktop
 * the DesktopSeam holds. SystemDesktop then builds a URL and runs xdg-open without waiting for it.
 * A failure can therefore be reported at two times: at once when the opener is missing or does not
 * start, and later when the opener exits with an error.
 */
#include "platform/Desktop.h"

#include "platform/Messages.h"
#include "platform/PlatformTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

bool isWebAddress(const QString& target)
{
    static const QStringList kSchemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                         QStringLiteral("mailto")};
    return kSchemes.contains(QUrl(target).scheme().toLower());
}

// The desktop's opener tells only by its exit code whether a program took
// the file; it is watched without waiting, and a failure is reported late.
bool openWithOpener(const QString& opener, const QUrl& url, const QString& target)
{
    // Parented to the application object so it outlives this call; the finished handler frees it
    // once the opener exits.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // The target is captured by value because the handler runs after this function has returned.
    QObject::connect(process, &QProcess::finished, process, [process, target](int exitCode, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || exitCode != 0)
            ShowMess(PlatformTexts::cannotOpen(target), MessNotice);
    });
    process->start();
    if (process->waitForStarted())
        return true;
    // It did not start, so it is freed here rather than by the finished handler, and the caller
    // reports the failure.
    delete process;
    return false;
}

}

bool SystemDesktop::openDocument(const QString& pathOrUrl)
{
    const QUrl url = isWebAddress(pathOrUrl) ? QUrl(pathOrUrl) : QUrl::fromLocalFile(pathOrUrl);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without xdg-open on the search path nothing is started and false is returned.
    return !opener.isEmpty() && openWithOpener(opener, url, pathOrUrl);
}

bool SystemDesktop::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

QString SystemDesktop::findProgram(const QStringList& candidates)
{
    for (const QString& name : candidates) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

void SystemDesktop::endProgram(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

bool openWithDesktop(const QString& target)
{
    QString handed = target;
    if (!isWebAddress(target)) {
        // A file: URL is turned into its local path first; an empty or whitespace-only target is
        // reported as missing too.
        const QFileInfo file(QUrl(target).isLocalFile() ? QUrl(target).toLocalFile() : target);
        if (target.trimmed().isEmpty() || !file.exists()) {
            ShowMess(PlatformTexts::missingFile(QDir::toNativeSeparators(target)), MessNotice);
            return false;
        }
        handed = file.absoluteFilePath();
    }
    if (!DesktopSeam::get().openDocument(handed)) {
        ShowMess(PlatformTexts::cannotOpen(handed), MessNotice);
        return false;
    }
    return true;
}
