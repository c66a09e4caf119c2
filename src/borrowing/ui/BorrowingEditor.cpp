/*
 * Builds the form shared by the borrowing editors. Both constructors pass the borrowings table to
 * ArchiveDetailEditor, either with a query on one archive or with an owned edited list, and set up
 * the record service on the same data. A subclass calls addBorrowingFields to create, lay out and
 * bind the eight controls. After its layout it calls settleFocus to fix keyboard travel, and
 * caption picks the window title from the mode.
 */
#include "borrowing/ui/BorrowingEditor.h"

#include "borrowing/BorrowingTexts.h"
#include "platform/ui/DateBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

BorrowingEditor::BorrowingEditor(TdmData& data, Query& borrowings, const ArchiveKey& archive, QWidget* parent)
    : ArchiveDetailEditor(RecordTables::borrowings(), data, borrowings, archive, parent), m_service(data)
{
}

BorrowingEditor::BorrowingEditor(TdmData& data, std::unique_ptr<EditedList> borrowings, QWidget* parent)
    : ArchiveDetailEditor(RecordTables::borrowings(), data, std::move(borrowings), parent), m_service(data)
{
}

void BorrowingEditor::addBorrowingFields(Names names)
{
    // In both modes the department, borrower and approver members are QComboBox pointers. Coded
    // mode fills them from the named coded lists, and free mode gives plain boxes under the same
    // object names, so the layout and bindings below do not depend on the mode.
    const bool coded = names == Names::FromCodedLists;
    m_borrowDate = dateBox("dtJYdate", false);
    m_department = coded ? codedList("cbJYdept", "gddept") : freeTextBox("cbJYdept");
    m_borrower = coded ? codedList("cbJYemp", "empname") : freeTextBox("cbJYemp");
    m_dueDate = dateBox("dtGHqiXian", true);
    m_returnDate = dateBox("dtGHdate", true);
    m_memo = memoBox("memo1");
    m_approver = coded ? codedList("cbPZemp", "empname") : freeTextBox("cbPZemp");
    m_entryDate = shownBox("edtEditDate");

    addField(QStringLiteral("借阅日期："), m_borrowDate);
    addField(QStringLiteral("借阅部门："), m_department);
    addField(QStringLiteral("借 阅 人："), m_borrower);
    addField(QStringLiteral("归还期限："), m_dueDate);
    addField(QStringLiteral("归还日期："), m_returnDate);
    addField(QStringLiteral("备    注："), m_memo, 1);
    addField(QStringLiteral("批 准 人："), m_approver);
    addField(QStringLiteral("录入日期："), m_entryDate);

    // Each pair ties a column to its control. Subclasses pass the resulting column set,
    // fields().columns(), into their save request.
    const std::pair<const char*, QWidget*> bindings[] = {
        {"F_JYdate", m_borrowDate}, {"F_JYdept", m_department}, {"F_JYemp", m_borrower},
        {"F_GHqiXian", m_dueDate},  {"F_GHdate", m_returnDate}, {"F_memo1", m_memo},
        {"F_PZemp", m_approver},    {"F_editDate", m_entryDate},
    };
    for (const auto& [column, control] : bindings)
        fields().bind(QString::fromLatin1(column), control);
}

void BorrowingEditor::settleFocus(bool datesInTabOrder)
{
    // With click-only focus, Tab never lands in the multi-line remarks box.
    m_memo->setFocusPolicy(Qt::ClickFocus);
    if (datesInTabOrder)
        return;
    // The three dates leave the tab chain. The remaining stops are then chained explicitly, so Tab
    // does not depend on creation order.
    for (DateBox* box : {m_borrowDate, m_dueDate, m_returnDate})
        box->setTabStop(false);
    QWidget::setTabOrder(m_department, m_borrower);
    QWidget::setTabOrder(m_borrower, m_approver);
}

QString BorrowingEditor::caption(Mode mode) const
{
    // Any mode other than Modify gets the add caption.
    return mode == Modify ? BorrowingTexts::kModifyCaption : BorrowingTexts::kAddCaption;
}
