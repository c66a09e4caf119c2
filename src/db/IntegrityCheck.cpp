#include "db/IntegrityCheck.h"

#include <QFile>

#include <sqlite3.h>

#include <chrono>

namespace {

constexpr int kLockWaitMs = 200;

}

IntegrityCheck::IntegrityCheck(const QString& databaseFile)
    : m_thread([this, path = QFile::encodeName(databaseFile)] { run(path); })
{
}

IntegrityCheck::~IntegrityCheck()
{
    {
        std::lock_guard lock(m_mutex);
        m_cancelled = true;
        // Interrupting under the lock means the handle cannot be closed in between; a check that
        // has not opened yet sees m_cancelled instead.
        if (m_handle)
            sqlite3_interrupt(m_handle);
    }
    m_thread.join();
}

IntegrityCheck::Verdict IntegrityCheck::waitFor(int milliseconds)
{
    std::unique_lock lock(m_mutex);
    // Returns Pending when the time runs out.
    m_finished.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_verdict != Verdict::Pending; });
    return m_verdict;
}

QString IntegrityCheck::problem() const
{
    std::lock_guard lock(m_mutex);
    return m_problem;
}

bool IntegrityCheck::cancelled() const
{
    std::lock_guard lock(m_mutex);
    return m_cancelled;
}

void IntegrityCheck::finish(Verdict verdict, const QString& problem)
{
    {
        std::lock_guard lock(m_mutex);
        m_verdict = verdict;
        m_problem = problem;
    }
    m_finished.notify_all();
}

void IntegrityCheck::run(const QByteArray& path)
{
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_close(handle);
        finish(Verdict::Failed, message);
        return;
    }
    sqlite3_busy_timeout(handle, kLockWaitMs);
    {
        std::lock_guard lock(m_mutex);
        m_handle = handle;
        // This covers a destructor that ran before the handle was published.
        if (m_cancelled)
            sqlite3_interrupt(handle);
    }
    Verdict verdict = Verdict::Failed;
    QString problem;
    for (;;) {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &stmt, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const QString first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
            verdict = first == QLatin1String("ok") ? Verdict::Sound : Verdict::Damaged;
            problem = verdict == Verdict::Sound ? QString() : first;
        } else {
            const int primary = rc & 0xFF;
            // The primary code, the low byte of the extended code, decides. Corruption or a file
            // that is not a database means damage; anything else is a failure.
            verdict = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Verdict::Damaged : Verdict::Failed;
            problem = QString::fromUtf8(sqlite3_errmsg(handle));
        }
        sqlite3_finalize(stmt);
        // Another connection holding the file exclusively only delays the check.
        if ((rc & 0xFF) != SQLITE_BUSY || cancelled())
            break;
    }
    {
        std::lock_guard lock(m_mutex);
        // Cleared before closing, so the destructor never interrupts a closed handle.
        m_handle = nullptr;
    }
    sqlite3_close(handle);
    finish(verdict, problem);
}
