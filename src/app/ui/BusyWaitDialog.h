#pragma once

#include "db/BusyWait.h"

#include <QDialog>

class QLabel;

// The small window shown while a statement waits for the database: what it
// waits for, a moving bar and "取消", which gives the wait up.
class BusyWaitDialog : public QDialog {
    Q_OBJECT
public:
    explicit BusyWaitDialog(const QString& reason);
    void setReason(const QString& reason);

private:
    QLabel* m_reason;
};

// The program's waiter: a busy cursor from the start of a wait, the window
// above once the wait lasts, and the window system kept painting throughout.
// While the window shows, it alone takes mouse and keys.
class WindowBusyWaiter : public BusyWaiter {
public:
    static constexpr int kDialogDelayMs = 400;

    ~WindowBusyWaiter() override;
    bool wait(const QString& reason, int waitedMs) override;
    void done() override;

private:
    BusyWaitDialog* m_dialog = nullptr;
    bool m_waiting = false;
    bool m_gaveUp = false;
};
