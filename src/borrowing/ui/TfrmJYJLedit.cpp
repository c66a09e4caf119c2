#include "borrowing/ui/TfrmJYJLedit.h"

#include "admin/Session.h"
#include "borrowing/BorrowingTexts.h"
#include "db/DateText.h"
#include "platform/Clock.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/WindowUtilities.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

TfrmJYJLedit::TfrmJYJLedit(TdmData& data, Query& borrowings, const ArchiveKey& archive, QWidget* parent)
    : ArchiveDetailEditor(RecordTables::borrowings(), data, borrowings, archive, parent),
      m_service(data),
      m_borrowDate(dateBox("dtJYdate", false)),
      m_department(codedList("cbJYdept", "gddept")),
      m_borrower(codedList("cbJYemp", "empname")),
      m_dueDate(dateBox("dtGHqiXian", true)),
      m_returnDate(dateBox("dtGHdate", true)),
      m_memo(memoBox("memo1")),
      m_approver(codedList("cbPZemp", "empname")),
      m_entryDate(shownBox("edtEditDate"))
{
    setObjectName(QStringLiteral("frmJYJLedit"));
    addField(QStringLiteral("借阅日期："), m_borrowDate);
    addField(QStringLiteral("借阅部门："), m_department);
    addField(QStringLiteral("借 阅 人："), m_borrower);
    addField(QStringLiteral("归还期限："), m_dueDate);
    addField(QStringLiteral("归还日期："), m_returnDate);
    addField(QStringLiteral("备    注："), m_memo, 1);
    addField(QStringLiteral("批 准 人："), m_approver);
    addField(QStringLiteral("录入日期："), m_entryDate);
    finishLayout();
    for (DateBox* box : {m_borrowDate, m_dueDate, m_returnDate})
        box->setTabStop(false);
    m_memo->setFocusPolicy(Qt::ClickFocus);
    QWidget::setTabOrder(m_department, m_borrower);
    QWidget::setTabOrder(m_borrower, m_approver);

    const std::pair<const char*, QWidget*> bindings[] = {
        {"F_JYdate", m_borrowDate}, {"F_JYdept", m_department}, {"F_JYemp", m_borrower},
        {"F_GHqiXian", m_dueDate},  {"F_GHdate", m_returnDate}, {"F_memo1", m_memo},
        {"F_PZemp", m_approver},    {"F_editDate", m_entryDate},
    };
    for (const auto& [column, control] : bindings)
        fields().bind(QString::fromLatin1(column), control);
    resize(640, 420);
}

QString TfrmJYJLedit::caption(Mode mode) const
{
    return mode == Modify ? BorrowingTexts::kModifyCaption : BorrowingTexts::kAddCaption;
}

Record TfrmJYJLedit::blankRecord() const
{
    Record record(table());
    const QString today = DateText::fromDate(clockToday());
    record.set(QStringLiteral("F_JYdate"), today);
    record.set(QStringLiteral("F_GHqiXian"), DateText::kNoDate);
    record.set(QStringLiteral("F_GHdate"), DateText::kNoDate);
    record.set(QStringLiteral("F_PZemp"), Session::current().operatorName);
    record.set(QStringLiteral("F_editDate"), today);
    return record;
}

void TfrmJYJLedit::recordShown(Mode, bool continuing)
{
    if (continuing)
        m_borrowDate->setFocus();
    else
        m_department->setFocus();
}

void TfrmJYJLedit::showEvent(QShowEvent* event)
{
    // No input method has been chosen in this run (only the settings window chooses one).
    Utilities::applyInputMethod(this, QString());
    ArchiveDetailEditor::showEvent(event);
}

SaveOutcome TfrmJYJLedit::saveRecord(const Record& values)
{
    return m_service.save({values, isModifying(), archive().groupKey, fields().columns()});
}
