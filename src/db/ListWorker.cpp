/*
 * Provides the two kinds of list worker. ThreadedWorker holds at most one pending job under a
 * mutex, and a loop on its own thread takes that job and runs it through a ThreadRun against a
 * reader connection opened on first use. Every start, cancel and destruction bumps a generation
 * counter: a run whose generation no longer matches counts as cancelled, and its posted results
 * are skipped when they reach the receiver's thread. stopRunning also raises the running job's
 * flag and interrupts its connection. InlineWorker runs each job at once on the caller's thread,
 * with the same generation check.
 */
#include "db/ListWorker.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

// A reading connection on the database file, opened when first needed (on
// the thread that uses it); another thread may interrupt it.
class LazyConnection {
public:
    explicit LazyConnection(QString file) : m_file(std::move(file)) {}
    Connection& get()
    {
        // The mutex lets interrupt() from another thread see either no connection or a fully
        // opened one. After a failed open the pointer stays empty, so the next get() tries again.
        std::lock_guard lock(m_mutex);
        if (!m_connection) {
            auto connection = std::make_unique<Connection>(EngineKind::SQLite, Connection::Role::Reader);
            QString reason;
            if (!connection->open(m_file, &reason))
                throw DbError(reason);
            m_connection = std::move(connection);
        }
        return *m_connection;
    }
    void interrupt()
    {
        // Before the first get() there is nothing to interrupt, and the call does nothing.
        std::lock_guard lock(m_mutex);
        if (m_connection)
            m_connection->interrupt();
    }

private:
    QString m_file;
    std::mutex m_mutex;
    std::unique_ptr<Connection> m_connection;
};

// The jobs on a thread of their own. start() and cancel() are called from the
// window's thread; a job's results go back there as queued calls.
class ThreadedWorker : public ListWorker {
public:
    ThreadedWorker(QString file, QObject* receiver)
        : m_receiver(receiver), m_connection(std::make_unique<LazyConnection>(std::move(file)))
    {
        m_thread = QThread::create([this] { loop(); });
        m_thread->start();
    }
    ~ThreadedWorker() override
    {
        {
            // Clearing the pending job and bumping the generation makes results already queued for
            // the receiver be skipped. The loop is then woken to see m_stopping and is waited for,
            // and it closes the connection on its own thread before the thread object is deleted.
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_pending = nullptr;
            ++m_generation;
        }
        stopRunning();
        m_wake.notify_all();
        m_thread->wait();
        delete m_thread;
    }

    void start(Job job) override
    {
        {
            std::lock_guard lock(m_mutex);
            // A job not yet taken by the loop is replaced, so only the latest one runs.
            m_pending = std::move(job);
            ++m_generation;
        }
        // stopRunning takes the same non-recursive mutex itself, so it is called after the locked
        // block ends.
        stopRunning();
        m_wake.notify_all();
    }

    void cancel() override
    {
        {
            std::lock_guard lock(m_mutex);
            m_pending = nullptr;
            ++m_generation;
        }
        // No wake is needed: nothing is left pending for the loop.
        stopRunning();
    }

    bool waitIdle(int timeoutMs) override
    {
        QElapsedTimer clock;
        clock.start();
        // Polls every few milliseconds and processes events in between, so queued deliveries on
        // this thread can run and lower m_undelivered. It is true only when nothing is pending,
        // running or undelivered before the timeout.
        while (clock.elapsed() < timeoutMs) {
            {
                std::lock_guard lock(m_mutex);
                if (!m_pending && !m_running && m_undelivered == 0)
                    return true;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(1);
        }
        return false;
    }

private:
    class ThreadRun : public Run {
    public:
        ThreadRun(ThreadedWorker& worker, quint64 generation, const CancelFlag& flag)
            : m_worker(worker), m_generation(generation), m_flag(flag)
        {
        }
        Connection& connection() override { return m_worker.m_connection->get(); }
        // The generation is atomic and read here without the mutex. Any start or cancel after the
        // job was taken makes this true.
        bool cancelled() const override { return m_worker.m_generation.load() != m_generation; }
        const CancelFlag* cancelFlag() const override { return &m_flag; }
        void deliver(std::function<void()> result) override { m_worker.post(m_generation, std::move(result)); }

    private:
        ThreadedWorker& m_worker;
        quint64 m_generation;
        const CancelFlag& m_flag;
    };

    void loop()
    {
        for (;;) {
            Job job;
            quint64 generation = 0;
            {
                std::unique_lock lock(m_mutex);
                // The predicate guards against spurious wakeups.
                m_wake.wait(lock, [this] { return m_stopping || m_pending; });
                if (m_stopping)
                    break;
                job = std::move(m_pending);
                m_pending = nullptr;
                // The generation is recorded under the same lock that takes the job, so a later
                // start or cancel always differs from it.
                generation = m_generation;
                m_running = true;
                // Each job gets a fresh flag, so one raised for an earlier job cannot stop the
                // next. The shared pointer is replaced only here, which keeps the flag the run
                // refers to alive for the whole job.
                m_runningCancel = std::make_shared<CancelFlag>(false);
            }
            ThreadRun run(*this, generation, *m_runningCancel);
            try {
                job(run);
            } catch (const DbError&) {
                // An interrupted or failed job delivers nothing; the next one starts afresh.
            } catch (const OperationCancelled&) {
            }
            // This lock_guard lives until the end of the loop body, covering the reset of
            // m_running.
            std::lock_guard lock(m_mutex);
            m_running = false;
        }
        // The connection belongs to this thread and closes here.
        std::lock_guard lock(m_mutex);
        m_connection.reset();
    }

    // The running job sees its flag between rows, and a running step stops at once.
    void stopRunning()
    {
        std::lock_guard lock(m_mutex);
        if (!m_running)
            return;
        if (m_runningCancel)
            m_runningCancel->store(true);
        if (m_connection)
            m_connection->interrupt();
    }

    // The counter is raised before queuing, so waitIdle cannot report idle between posting and
    // delivery.
    void post(quint64 generation, std::function<void()> result)
    {
        {
            std::lock_guard lock(m_mutex);
            ++m_undelivered;
        }
        // When the receiver is gone, the call goes to the application object instead.
        QMetaObject::invokeMethod(
            m_receiver.data() ? m_receiver.data() : QCoreApplication::instance(),
            [this, generation, result = std::move(result)] {
                // The generation is checked again at delivery, so a job superseded after it posted
                // still has its result skipped. The counter is lowered either way.
                if (m_generation.load() == generation)
                    result();
                std::lock_guard lock(m_mutex);
                --m_undelivered;
            },
            Qt::QueuedConnection);
    }

    QPointer<QObject> m_receiver;
    QThread* m_thread = nullptr;
    std::unique_ptr<LazyConnection> m_connection;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    Job m_pending;
    std::atomic<quint64> m_generation = 0;
    bool m_running = false;
    std::shared_ptr<CancelFlag> m_runningCancel;
    bool m_stopping = false;
    int m_undelivered = 0;
};

class InlineWorker : public ListWorker {
public:
    explicit InlineWorker(QString file) : m_connection(std::move(file)) {}

    void start(Job job) override
    {
        // Each start takes a new generation, so a start made from inside a job's delivery marks
        // the outer run as cancelled.
        InlineRun run(*this, ++m_generation);
        try {
            job(run);
        } catch (const DbError&) {
        } catch (const OperationCancelled&) {
        }
    }
    void cancel() override { ++m_generation; }
    // Jobs finish inside start(), so nothing is ever left running.
    bool waitIdle(int) override { return true; }

private:
    class InlineRun : public Run {
    public:
        InlineRun(InlineWorker& worker, quint64 generation) : m_worker(worker), m_generation(generation) {}
        Connection& connection() override { return m_worker.m_connection.get(); }
        bool cancelled() const override { return m_worker.m_generation != m_generation; }
        // Inline runs give no flag, so jobs must accept nullptr here.
        const CancelFlag* cancelFlag() const override { return nullptr; }
        void deliver(std::function<void()> result) override
        {
            // Results are handed over at once, on the calling thread, unless cancel or a newer
            // start came first.
            if (!cancelled())
                result();
        }

    private:
        InlineWorker& m_worker;
        quint64 m_generation;
    };

    LazyConnection m_connection;
    quint64 m_generation = 0;
};

}

std::unique_ptr<ListWorker> ThreadedListWorkers::make(const QString& databaseFile, QObject* receiver)
{
    return std::make_unique<ThreadedWorker>(databaseFile, receiver);
}

// The receiver is ignored, because results are delivered on the calling thread.
std::unique_ptr<ListWorker> InlineListWorkers::make(const QString& databaseFile, QObject*)
{
    return std::make_unique<InlineWorker>(databaseFile);
}
