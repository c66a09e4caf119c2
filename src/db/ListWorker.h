#pragma once

#include "db/Cancellation.h"
#include "platform/Seam.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class Connection;

// Runs the statements of large lists away from the windows' thread, with a
// connection of its own to the database, one job at a time. A new job
// interrupts the one running, whose results are then dropped: a job hands its
// results over through deliver(), which reaches the window only while the job
// is still the latest.
class ListWorker {
public:
    // What a job gets: its connection, and a way to hand results to the
    // window's thread (dropped once a newer job started).
    class Run {
    public:
        virtual ~Run() = default;
        virtual Connection& connection() = 0;
        virtual bool cancelled() const = 0;
        // Set once the job is dropped, for work that reads it between rows.
        virtual const CancelFlag* cancelFlag() const = 0;
        virtual void deliver(std::function<void()> result) = 0;
    };
    using Job = std::function<void(Run&)>;

    virtual ~ListWorker() = default;
    // Starts the job, interrupting and dropping the one running.
    virtual void start(Job job) = 0;
    // Interrupts the running job; its results are dropped.
    virtual void cancel() = 0;
    // Waits until no job runs and every result was delivered (benchmarks, tests).
    virtual bool waitIdle(int timeoutMs) = 0;
};

// Makes the workers of the lists; the program's runs jobs on a thread, tests
// may run them at once on the calling thread.
class ListWorkers {
public:
    virtual ~ListWorkers() = default;
    // A worker on the database file; results are delivered to the receiver's thread.
    virtual std::unique_ptr<ListWorker> make(const QString& databaseFile, QObject* receiver) = 0;
};

class ThreadedListWorkers : public ListWorkers {
public:
    std::unique_ptr<ListWorker> make(const QString& databaseFile, QObject* receiver) override;
};

// Every job runs at once, and its results are delivered before start() returns.
class InlineListWorkers : public ListWorkers {
public:
    std::unique_ptr<ListWorker> make(const QString& databaseFile, QObject* receiver) override;
};

using ListWorkersSeam = Seam<ListWorkers, ThreadedListWorkers>;
