#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// A virtual X display of its own (Xvfb) on which the real program runs, and
// real key presses and mouse clicks sent to it (xdotool), as a user makes them.
class XDisplay {
public:
    XDisplay() = default;
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Starts the server on a free display number; false, with the reason,
    // when no X server can be started here.
    bool start(QString* reason);
    // The environment of a program shown on this display.
    QProcessEnvironment environment() const;

    // Visible windows whose title matches the pattern (POSIX extended).
    QStringList windows(const QString& titlePattern) const;
    // The first such window within the time; empty when none appeared.
    QString waitForWindow(const QString& titlePattern, int timeoutMs = 15000) const;
    QSize windowSize(const QString& window) const;

    void focus(const QString& window) const;
    // Key names as xdotool writes them: "Delete", "ctrl+s", "Return".
    void key(const QString& keys) const;
    void type(const QString& text) const;
    // A left click at a point of the window.
    void click(const QString& window, int x, int y) const;

    // Polls the condition until it holds or the time is up.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs);
    // Lets the program take its time for what a real user would wait for.
    static void pause(int milliseconds);

private:
    QString xdotool(const QStringList& arguments) const;

    QProcess m_server;
    QString m_display;
};
