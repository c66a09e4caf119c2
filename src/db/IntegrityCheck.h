#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

struct sqlite3;

// "PRAGMA quick_check" of a database file, on a read-only connection of its
// own and a thread of its own, so that opening a large database stays fast.
// Every page is read, so damage anywhere in the file is found.
class IntegrityCheck {
public:
    enum class Verdict {
        Pending, // still reading
        Sound,
        Damaged, // problem() names the first fault
        Failed,  // the check could not run (problem() says why)
    };

    explicit IntegrityCheck(const QString& databaseFile);
    // Interrupts a running check and waits for its thread.
    ~IntegrityCheck();
    IntegrityCheck(const IntegrityCheck&) = delete;
    IntegrityCheck& operator=(const IntegrityCheck&) = delete;

    // The verdict, waiting for it up to the given time.
    Verdict waitFor(int milliseconds);
    QString problem() const;

private:
    void run(const QByteArray& path);
    bool cancelled() const;
    void finish(Verdict verdict, const QString& problem);

    mutable std::mutex m_mutex;
    std::condition_variable m_finished;
    Verdict m_verdict = Verdict::Pending;
    QString m_problem;
    sqlite3* m_handle = nullptr; // while the check runs; guarded by m_mutex
    bool m_cancelled = false;
    std::thread m_thread;
};
