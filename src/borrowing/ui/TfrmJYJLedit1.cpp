#include "borrowing/ui/TfrmJYJLedit1.h"

#include "admin/Session.h"
#include "archive/ArchiveTexts.h"
#include "archive/ui/PickedArchiveGroup.h"
#include "borrowing/BorrowingTexts.h"
#include "db/DateText.h"
#include "db/StatementList.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/ui/DateBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

TfrmJYJLedit1::TfrmJYJLedit1(TdmData& data, StatementList& borrowings, QWidget* parent)
    : ArchiveDetailEditor(RecordTables::borrowings(), data, std::make_unique<StatementEditedList>(borrowings), parent),
      m_borrowings(borrowings),
      m_service(data),
      m_archive(new PickedArchiveGroup(data, this)),
      m_borrowDate(dateBox("dtJYdate", false)),
      m_department(freeTextBox("cbJYdept")),
      m_borrower(freeTextBox("cbJYemp")),
      m_dueDate(dateBox("dtGHqiXian", true)),
      m_returnDate(dateBox("dtGHdate", true)),
      m_memo(memoBox("memo1")),
      m_approver(freeTextBox("cbPZemp")),
      m_entryDate(shownBox("edtEditDate"))
{
    setObjectName(QStringLiteral("frmJYJLedit1"));
    addField(QStringLiteral("借阅日期："), m_borrowDate);
    addField(QStringLiteral("借阅部门："), m_department);
    addField(QStringLiteral("借 阅 人："), m_borrower);
    addField(QStringLiteral("归还期限："), m_dueDate);
    addField(QStringLiteral("归还日期："), m_returnDate);
    addField(QStringLiteral("备    注："), m_memo, 1);
    addField(QStringLiteral("批 准 人："), m_approver);
    addField(QStringLiteral("录入日期："), m_entryDate);
    finishLayout(m_archive, QStringLiteral("  档案借阅管理  "));
    m_memo->setFocusPolicy(Qt::ClickFocus);
    continuousBox()->setChecked(false);
    nameControl(QStringLiteral("archiveName"), m_archive->nameBox());

    const std::pair<const char*, QWidget*> bindings[] = {
        {"F_JYdate", m_borrowDate}, {"F_JYdept", m_department}, {"F_JYemp", m_borrower},
        {"F_GHqiXian", m_dueDate},  {"F_GHdate", m_returnDate}, {"F_memo1", m_memo},
        {"F_PZemp", m_approver},    {"F_editDate", m_entryDate},
    };
    for (const auto& [column, control] : bindings)
        fields().bind(QString::fromLatin1(column), control);
    resize(720, 560);
}

QString TfrmJYJLedit1::caption(Mode mode) const
{
    return mode == Modify ? BorrowingTexts::kModifyCaption : BorrowingTexts::kAddCaption;
}

Record TfrmJYJLedit1::blankRecord() const
{
    Record record(table());
    record.set(QStringLiteral("F_JYdate"), DateText::fromDate(clockToday()));
    record.set(QStringLiteral("F_GHqiXian"), DateText::kNoDate);
    record.set(QStringLiteral("F_GHdate"), DateText::kNoDate);
    record.set(QStringLiteral("F_PZemp"), Session::current().operatorName);
    // Shown with the time; the date alone is stored.
    record.set(QStringLiteral("F_editDate"), clockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    return record;
}

// A borrowing changed shows its archive; a new one starts without.
void TfrmJYJLedit1::recordShown(Mode mode, bool)
{
    if (mode == Modify && m_borrowings.currentRow() >= 0)
        m_archive->show(PickedArchive::ofRow(m_borrowings, m_borrowings.currentRow()));
    else
        m_archive->clear();
    m_archive->codeBox()->setFocus();
}

SaveOutcome TfrmJYJLedit1::saveRecord(const Record& values)
{
    if (m_archive->nameBox()->text().trimmed().isEmpty())
        return SaveOutcome::refused(ArchiveTexts::kPickedNameEmpty, QStringLiteral("archiveName"), MessNotice);
    DetailSaveRequest request{values, isModifying(), m_archive->groupKey(), fields().columns()};
    request.movesArchive = true;
    return m_service.save(request);
}
