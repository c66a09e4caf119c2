/*
 * Editor for one reminder of the current archive. The constructor creates its six controls in the
 * initializer list, lays them out and binds them to their columns. blankRecord seeds a new
 * reminder's date, author and entry time. saveRecord hands the values, the mode, the archive's
 * group key and the bound columns to ReminderRecordService. F_awokeDate is the column the list is
 * positioned on after a save.
 */
#include "borrowing/ui/TfrmAwokeEdit.h"

#include "admin/Session.h"
#include "borrowing/BorrowingTexts.h"
#include "db/DateText.h"
#include "platform/Clock.h"
#include "platform/ui/DateBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// The controls are created in the initializer list, in member declaration order, so all of them
// exist before the body lays them out and binds them.
TfrmAwokeEdit::TfrmAwokeEdit(TdmData& data, Query& reminders, const ArchiveKey& archive, QWidget* parent)
    : ArchiveDetailEditor(RecordTables::reminders(), data, reminders, archive, parent),
      m_service(data),
      m_date(dateBox("dtAwokeDate", false)),
      m_time(codedList("cbAwokeTime", "awoketime")),
      m_subject(codedList("cbCaption", "txcaption")),
      m_details(memoBox("memo1")),
      m_author(shownBox("edtOperName")),
      m_entered(shownBox("edtEditDate"))
{
    setObjectName(QStringLiteral("frmAwokeEdit"));
    addField(QStringLiteral("提醒日期："), m_date);
    addField(QStringLiteral("提醒时间："), m_time);
    addField(QStringLiteral("事务主题："), m_subject);
    addField(QStringLiteral("详细描述："), m_details, 1);
    addField(QStringLiteral("录入人员："), m_author);
    addField(QStringLiteral("录入日期："), m_entered);
    finishLayout();
    // The details box is reached only by click, and Tab runs date, time, subject.
    m_details->setFocusPolicy(Qt::ClickFocus);
    QWidget::setTabOrder(m_date, m_time);
    QWidget::setTabOrder(m_time, m_subject);

    const std::pair<const char*, QWidget*> bindings[] = {
        {"F_awokeDate", m_date}, {"F_awokeTime", m_time},     {"F_caption", m_subject},
        {"F_memo1", m_details},  {"F_operName", m_author},    {"F_editDate", m_entered},
    };
    for (const auto& [column, control] : bindings)
        fields().bind(QString::fromLatin1(column), control);
    resize(620, 380);
}

QString TfrmAwokeEdit::caption(Mode mode) const
{
    return mode == Modify ? BorrowingTexts::kReminderModifyCaption : BorrowingTexts::kReminderAddCaption;
}

Record TfrmAwokeEdit::blankRecord() const
{
    Record record(table());
    // A new reminder is dated today, authored by the session's operator and stamped with the
    // current date and time to the second. The borrowing editor stamps only the date.
    record.set(QStringLiteral("F_awokeDate"), DateText::fromDate(clockToday()));
    record.set(QStringLiteral("F_operName"), Session::current().operatorName);
    record.set(QStringLiteral("F_editDate"), clockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return record;
}

void TfrmAwokeEdit::recordShown(Mode, bool)
{
    // Focus goes to the date in every mode; the continuing flag is ignored.
    m_date->setFocus();
}

SaveOutcome TfrmAwokeEdit::saveRecord(const Record& values)
{
    return m_service.save({values, isModifying(), archive().groupKey, fields().columns()});
}
