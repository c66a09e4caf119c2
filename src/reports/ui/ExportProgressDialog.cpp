/*
 * Shows spreadsheet-export progress in a window-modal QProgressDialog, created only when an export
 * has more than kShownFrom rows. Calls go begin, then advance, then end. advance processes events
 * so the dialog repaints and its cancel button works, and returns false once cancel was pressed.
 */
#include "reports/SpreadsheetExport.h"

#include <QApplication>
#include <QProgressDialog>

class DialogExportProgress::Dialog : public QProgressDialog {
public:
    Dialog(const QString& title, int rows)
        : QProgressDialog(QStringLiteral("正在导出“%1”……").arg(title), QStringLiteral("取消"), 0, rows,
                          QApplication::activeWindow())
    {
        setWindowTitle(QStringLiteral("导出"));
        setWindowModality(Qt::WindowModal);
        // Shown at once, and reaching the last row neither hides nor resets the dialog; only end
        // removes it.
        setMinimumDuration(0);
        setAutoClose(false);
        setAutoReset(false);
    }
};

DialogExportProgress::DialogExportProgress() = default;

DialogExportProgress::~DialogExportProgress()
{
    delete m_dialog;
}

void DialogExportProgress::begin(const QString& title, int rows)
{
    // Any dialog left from an earlier begin is removed first.
    end();
    if (rows > kShownFrom) {
        m_dialog = new Dialog(title, rows);
        m_dialog->show();
        QApplication::processEvents();
    }
}

bool DialogExportProgress::advance(int rowsDone)
{
    // Without a dialog (a small export) there is nothing to cancel, so the export continues.
    if (!m_dialog)
        return true;
    m_dialog->setValue(rowsDone);
    QApplication::processEvents();
    return !m_dialog->wasCanceled();
}

void DialogExportProgress::end()
{
    // Deleting a null pointer does nothing, so end can run when no dialog exists.
    delete m_dialog;
    m_dialog = nullptr;
}
