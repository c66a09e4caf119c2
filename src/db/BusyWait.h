#pragma once

#include "platform/Seam.h"

#include <QElapsedTimer>
#include <QString>

// What the program does while a statement waits: for another connection to
// release the database, or for the check of the database file. The core only
// sleeps; the program installs a waiter that keeps its windows painted and
// lets the operator give up.
class BusyWaiter {
public:
    virtual ~BusyWaiter() = default;
    // Called about every 20 ms while the wait lasts; waitedMs since it began.
    // Returns false when the operator gave up.
    virtual bool wait(const QString& reason, int waitedMs) = 0;
    // The wait is over.
    virtual void done() = 0;
};

class SleepingBusyWaiter : public BusyWaiter {
public:
    bool wait(const QString& reason, int waitedMs) override;
    void done() override {}
};

using BusyWaiterSeam = Seam<BusyWaiter, SleepingBusyWaiter>;

namespace BusyWaitTexts {
inline const QString kDatabaseInUse = QStringLiteral("其它工作站正在使用数据库，正在等待 ...");
inline const QString kCheckingFile = QStringLiteral("正在检查数据库文件 ...");
}

// One wait, with a deadline. On the program's main thread it goes through the
// installed waiter; on any other thread it only sleeps.
class BusyWait {
public:
    // limitMs < 0: no deadline.
    BusyWait(QString reason, int limitMs);
    ~BusyWait();
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

    // Waits one short slice; false once the deadline has passed or the operator gave up.
    bool again();

private:
    QString m_reason;
    int m_limitMs;
    QElapsedTimer m_clock;
    BusyWaiter* m_waiter = nullptr; // set once the waiter was told
};
