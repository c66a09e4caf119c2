#pragma once

#include "platform/ui/ListWindow.h"

class DateBox;
class QPlainTextEdit;
class QPushButton;
class TdmData;

// "操作日志": the administration's audit trail, read only, newest entries
// first; narrowed by a period and, in the value list, by operator or window;
// printed and exported like the other lists. For the administrator.
class TfrmAuditLog : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmAuditLog(TdmData& data, QWidget* parent = nullptr);

    // Opens the window modally over most of the screen.
    static void showLog(TdmData& data, QWidget* parent);

    DateBox* fromBox() const { return m_from; }
    DateBox* toBox() const { return m_to; }

protected:
    BoundStatement listStatement() const override;
    void firstShown() override;

private:
    void buildQueryStrip();
    QWidget* buildDetails();
    void showDetails();

    DateBox* m_from = nullptr;
    DateBox* m_to = nullptr;
    QPushButton* m_query = nullptr;
    QPlainTextEdit* m_before = nullptr;
    QPlainTextEdit* m_after = nullptr;
};
