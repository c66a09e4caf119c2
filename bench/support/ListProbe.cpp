/*
 * Times how fast the main window's archive list appears. EventLoopGaps uses a 0 ms timer, which
 * fires on each free turn of the event loop, and keeps the longest gap in nanoseconds. ListProbe
 * gives each probe a temporary program folder and a data module, then opens the database as the
 * admin session. ready() is false when the open fails. logIn() builds a new window and calls
 * watch() before anything is timed. time() resets the flags, starts the clock, runs the action and
 * polls events. The viewport filter records the first paint after a list reset, and the count
 * label confirms when all rows are in.
 */
#include "support/ListProbe.h"

#include "admin/Session.h"
#include "db/DataModule.h"
#include "main/ui/TFrmMain.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/DataGrid.h"
#include "support/BenchData.h"
#include "support/BenchReport.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>

EventLoopGaps::EventLoopGaps()
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &EventLoopGaps::turn);
}

void EventLoopGaps::start()
{
    // The clock restarts and m_last goes back to 0 together, so the first gap is measured from
    // start().
    m_longest = 0;
    m_clock.start();
    m_last = 0;
    m_timer.start();
}

void EventLoopGaps::turn()
{
    const qint64 now = m_clock.nsecsElapsed();
    // Values are nanoseconds, so a 12 ms stall stores 12,000,000 and longest() turns it back into
    // 12.0.
    m_longest = std::max(m_longest, now - m_last);
    m_last = now;
}

ListProbe::ListProbe(const QString& databaseFile, const QString& workName)
    : m_folder(std::make_unique<QTemporaryDir>(QDir(BenchData::workFolder()).filePath(workName + QStringLiteral("-XXXXXX"))))
{
    // The program folder is set to the temporary folder before the data module is made with a
    // config.ini inside it.
    ProgramFolder::set(m_folder->path());
    m_data = std::make_unique<TdmData>(QDir(m_folder->path()).filePath(QStringLiteral("config.ini")));
    QString reason;
    // On failure m_ready stays false and no window exists, so callers must check ready() before
    // anything else.
    if (!m_data->connection().open(databaseFile, &reason)) {
        BenchReport::note(workName.toStdString() + ": " + reason.toStdString());
        return;
    }
    Session::current() = Session{};
    Session::current().operatorName = QStringLiteral("admin");
    m_ready = true;
}

// The window is destroyed before the data module it was built on. m_folder is declared first, so
// it is removed after both.
ListProbe::~ListProbe()
{
    m_window.reset();
    m_data.reset();
}

void ListProbe::watch()
{
    m_window->archiveGrid()->viewport()->installEventFilter(this);
    // Only a list reset makes later paints count, so paints of the old list are ignored.
    connect(&m_window->archives(), &RowSet::reset, this, [this] { m_listChanged = true; });
    connect(&m_window->archives(), &ArchiveList::opened, this, [this] { m_opened = true; });
}

bool ListProbe::eventFilter(QObject* watched, QEvent* event)
{
    // The m_paintedAt < 0 guard keeps only the first paint after the change, in milliseconds since
    // time() started the clock.
    if (event->type() == QEvent::Paint && m_listChanged && m_paintedAt < 0)
        m_paintedAt = m_clock.elapsed();
    return QObject::eventFilter(watched, event);
}

ListProbe::Timing ListProbe::waitForList(int timeoutMs)
{
    Timing timing;
    // Ends on timeout or as soon as allRows is set. Each pass serves events for up to 5 ms, so a
    // timing can be that much late.
    while (m_clock.elapsed() < timeoutMs && timing.allRows < 0) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (m_paintedAt >= 0)
            timing.firstPaint = static_cast<double>(m_paintedAt);
        // allRows also requires a first paint, so allRows is never set without firstPaint.
        if (m_opened && countShown() && timing.firstPaint >= 0)
            timing.allRows = static_cast<double>(m_clock.elapsed());
    }
    return timing;
}

ListProbe::Timing ListProbe::logIn(int timeoutMs)
{
    if (m_window) {
        // The previous window's list must finish opening before that window is destroyed.
        m_window->archives().waitUntilOpened(timeoutMs);
        m_window.reset();
    }
    m_window = std::make_unique<TFrmMain>(*m_data);
    watch();
    return time([this] {
        m_window->sessionStarted();
        m_window->show();
    }, timeoutMs);
}

ListProbe::Timing ListProbe::time(const std::function<void()>& action, int timeoutMs)
{
    m_listChanged = false;
    m_opened = false;
    m_paintedAt = -1;
    m_clock.start();
    action();
    return waitForList(timeoutMs);
}

bool ListProbe::countShown() const
{
    const auto* count = m_window->findChild<QLabel*>(QStringLiteral("lblArchiveCount"));
    // For a record count of 500000 the label must read "档案总数： 500000 个". arg() on an integer adds
    // no digit grouping.
    return count->text() == QStringLiteral("档案总数： %1 个").arg(m_window->archives().recordCount());
}

void ListProbe::settle(int timeoutMs)
{
    m_window->archives().waitUntilOpened(timeoutMs);
    QApplication::processEvents();
}

void ListProbe::clickTitle(const QString& fieldName)
{
    DataGrid* grid = m_window->archiveGrid();
    // Emits the grid's signal directly, as a click on that column's title would.
    Q_EMIT grid->titleClicked(grid->columnOfField(fieldName));
}

void ListProbe::serve(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // Uses its own clock, so the timing state of a running measurement is left untouched.
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}
