#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

class TdmData;
class TFrmMain;

// The longest time the event loop of the window's thread went unserved while
// it ran: a timer of 0 ms notes the gaps between its turns.
class EventLoopGaps : public QObject {
public:
    EventLoopGaps();
    void start();
    // Milliseconds of the longest gap since start().
    double longest() const { return static_cast<double>(m_longest) / 1e6; }

private:
    void turn();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// The main window of the program on a demo database, as admin has it after
// logging in, with ways to time what its archive list paints.
class ListProbe : public QObject {
public:
    ListProbe(const QString& databaseFile, const QString& workName);
    ~ListProbe() override;

    bool ready() const { return m_ready; }
    TFrmMain& window() { return *m_window; }
    TdmData& data() { return *m_data; }

    // Milliseconds from an action until the grid painted the list it brought
    // (rows or none), and until the list held all its rows with the count
    // label showing them; -1 on timeout.
    struct Timing {
        double firstPaint = -1;
        double allRows = -1;
    };

    // A new main window, its session started and shown: the times from the
    // end of the login.
    Timing logIn(int timeoutMs);
    Timing time(const std::function<void()>& action, int timeoutMs);
    // Serves events until the list holds all its rows.
    void settle(int timeoutMs);
    // A click on the title of the grid's column of the field.
    void clickTitle(const QString& fieldName);
    // Serves events for a while.
    static void serve(int milliseconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch();
    Timing waitForList(int timeoutMs);
    bool countShown() const;

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TdmData> m_data;
    std::unique_ptr<TFrmMain> m_window;
    QElapsedTimer m_clock;
    bool m_ready = false;
    bool m_listChanged = false;
    bool m_opened = false;
    qint64 m_paintedAt = -1;
};
