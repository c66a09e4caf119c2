/*
 * Implements one bounded wait. BusyWait starts its clock when it is built, and each again() first
 * checks the deadline. Off the main thread, again() then sleeps a 20 ms slice; on it, the slice
 * goes to the installed waiter.
 */
#include "db/BusyWait.h"

#include <QCoreApplication>
#include <QThread>

namespace {

constexpr int kSliceMs = 20;

bool onMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    // False when no application object exists, so such code only sleeps.
    return application && QThread::currentThread() == application->thread();
}

}

bool SleepingBusyWaiter::wait(const QString&, int)
{
    QThread::msleep(kSliceMs);
    return true;
}

BusyWait::BusyWait(QString reason, int limitMs) : m_reason(std::move(reason)), m_limitMs(limitMs)
{
    m_clock.start();
}

BusyWait::~BusyWait()
{
    // Only a waiter that was actually asked to wait is told the wait is over.
    if (m_waiter)
        m_waiter->done();
}

bool BusyWait::again()
{
    const int waited = static_cast<int>(m_clock.elapsed());
    if (m_limitMs >= 0 && waited >= m_limitMs)
        return false;
    if (!onMainThread()) {
        QThread::msleep(kSliceMs);
        return true;
    }
    m_waiter = &BusyWaiterSeam::get();
    return m_waiter->wait(m_reason, waited);
}
