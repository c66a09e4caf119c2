/*
 * Starts a private Xvfb server, learns its display number and drives windows on it by running
 * xdotool once per action, with DISPLAY set to that server. Each focus, key, type and click runs
 * the tool to its end and then pauses so the program can react. waitUntil polls every 100 ms,
 * while pause keeps processing this process's Qt events. start must succeed first, because
 * m_display stays empty until it does.
 */
#include "XDisplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

XDisplay::~XDisplay()
{
    // The server is asked to end first and killed only if it is still running after 3 seconds.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
        m_server.waitForFinished(3000);
    }
}

bool XDisplay::start(QString* reason)
{
    // Both tools are checked up front, so a missing one gives a reason that lets the suite skip
    // instead of failing test by test.
    for (const char* tool : {"Xvfb", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            *reason = QStringLiteral("%1 is not installed (scripts/setup-deps installs it)").arg(QLatin1String(tool));
            return false;
        }
    }
    // The server chooses a free display itself and writes its number to
    // standard output, so that servers started side by side never share one.
    m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1400x900x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
    QByteArray number;
    // Standard output is read until a newline arrives or the server has ended, for up to 10
    // seconds.
    waitUntil([&] {
        number += m_server.readAllStandardOutput();
        return number.contains('\n') || m_server.state() == QProcess::NotRunning;
    }, 10000);
    // A number without its newline, or a server that is no longer running, counts as failure. The
    // reason then carries the server's error output.
    if (!number.contains('\n') || m_server.state() != QProcess::Running) {
        *reason = QStringLiteral("no X server could be started: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
        return false;
    }
    // A line "99\n" gives ":99".
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

QProcessEnvironment XDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    // Removing these makes the program's Qt pick the X11 platform on this display. Otherwise an
    // offscreen or Wayland setting inherited from the test's own environment could apply.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

QString XDisplay::xdotool(const QStringList& arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(QStringLiteral("xdotool"), arguments);
    tool.waitForFinished(10000);
    // Output is trimmed, so an action that prints nothing gives an empty string.
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QStringList XDisplay::windows(const QString& titlePattern) const
{
    // xdotool prints one window id per line. SkipEmptyParts turns empty output into an empty list.
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titlePattern})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString XDisplay::waitForWindow(const QString& titlePattern, int timeoutMs) const
{
    QString found;
    waitUntil([&] {
        const QStringList all = windows(titlePattern);
        found = all.isEmpty() ? QString() : all.first();
        return !found.isEmpty();
    }, timeoutMs);
    return found;
}

QSize XDisplay::windowSize(const QString& window) const
{
    // "WIDTH=1024\nHEIGHT=738" among the shell variables
    QSize size;
    // The text after "WIDTH=" or "HEIGHT=" is the number. A missing line leaves that side at
    // QSize's default of -1.
    for (const QString& line : xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("WIDTH=")))
            size.setWidth(line.mid(6).toInt());
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            size.setHeight(line.mid(7).toInt());
    }
    return size;
}

void XDisplay::focus(const QString& window) const
{
    // --sync waits until the focus has moved before the pause.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    pause(200);
}

void XDisplay::key(const QString& keys) const
{
    // Key presses are 80 ms apart, then the program gets 300 ms to react.
    xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80"), keys});
    pause(300);
}

void XDisplay::type(const QString& text) const
{
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
    pause(300);
}

void XDisplay::click(const QString& window, int x, int y) const
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x), QString::number(y),
             QStringLiteral("click"), QStringLiteral("1")});
    pause(300);
}

bool XDisplay::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        // The condition is tested before the clock. A condition already true returns at once, and
        // false comes only after a failed test past the timeout.
        if (clock.elapsed() > timeoutMs)
            return false;
        pause(100);
    }
    return true;
}

void XDisplay::pause(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        // Events are processed for up to 20 ms, so objects of this process, such as QProcess, keep
        // being served while the test waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}
