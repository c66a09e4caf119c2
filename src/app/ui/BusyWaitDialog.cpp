/*
 * Runs the waiting UI for a statement that is kept waiting by the database. WindowBusyWaiter::wait
 * is called again and again with the time waited so far. Each call takes about one 20 ms slice: on
 * the first call it sets the busy cursor; once 400 ms have passed it opens a BusyWaitDialog; then
 * it processes events and sleeps for the rest of the slice. Cancelling the dialog makes later
 * calls return false. done() removes the dialog and the cursor, and the destructor calls it too.
 */
#include "app/ui/BusyWaitDialog.h"

#include "app/AppTexts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

constexpr int kSliceMs = 20;

}

BusyWaitDialog::BusyWaitDialog(const QString& reason)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_reason(new QLabel(reason, this))
{
    setObjectName(QStringLiteral("BusyWaitDialog"));
    setWindowTitle(AppTexts::kApplicationTitle);
    setWindowModality(Qt::ApplicationModal);
    auto* bar = new QProgressBar(this);
    // A range of 0 to 0 makes the bar an endless busy indicator instead of showing a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Cancel rejects the dialog, and the waiter turns that rejection into m_gaveUp.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_reason);
    layout->addWidget(bar);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

void BusyWaitDialog::setReason(const QString& reason)
{
    m_reason->setText(reason);
}

WindowBusyWaiter::~WindowBusyWaiter()
{
    done();
}

bool WindowBusyWaiter::wait(const QString& reason, int waitedMs)
{
    QElapsedTimer slice;
    slice.start();
    // Only the first call of a wait sets the cursor and clears m_gaveUp. After a cancel, the flag
    // stays set until done() ends the wait.
    if (!m_waiting) {
        m_waiting = true;
        m_gaveUp = false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // For example, a call with waitedMs of 380 shows nothing, and the first call at 400 or more
    // opens the dialog, which is then reused for the rest of the wait.
    if (!m_dialog && waitedMs >= kDialogDelayMs) {
        m_dialog = new BusyWaitDialog(reason);
        QObject::connect(m_dialog, &QDialog::rejected, [this] { m_gaveUp = true; });
        m_dialog->show();
    }
    if (m_dialog)
        m_dialog->setReason(reason);
    // Before the window shows, mouse and keys wait for the statement to end.
    QApplication::processEvents(m_dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents, kSliceMs);
    // Sleeps for whatever is left of the 20 ms slice, so the caller polls the database at a steady
    // pace even when there were no events to process.
    const qint64 left = kSliceMs - slice.elapsed();
    if (left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
    return !m_gaveUp;
}

void WindowBusyWaiter::done()
{
    // Guards restoreOverrideCursor so that it matches exactly one setOverrideCursor, even when
    // done() runs again from the destructor.
    if (!m_waiting)
        return;
    m_waiting = false;
    delete m_dialog;
    m_dialog = nullptr;
    QApplication::restoreOverrideCursor();
}
