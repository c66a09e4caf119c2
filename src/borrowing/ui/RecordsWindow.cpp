/*
 * Base window for lists of borrowing or attachment records across all archives. designOf turns a
 * RecordListKind and the window's texts into a ListWindow design. buildQueryStrip adds the query
 * type, content, date range and button, each of which reruns the query. listStatement gathers the
 * strip and the value list into a fresh RecordListFilter every time the list is queried. New and
 * modify go to the subclass's openEditor. Deletion goes by the F_ID key, and printing and report
 * setup go through DataReports with the date range as variables.
 */
#include "borrowing/ui/RecordsWindow.h"

#include "admin/Session.h"
#include "borrowing/BorrowingTexts.h"
#include "db/DataModule.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/ui/DateBox.h"
#include "reports/ui/DataReports.h"
#include "reports/ui/ListReportVariables.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Every window of this kind gets the same full command set. There is one value-list type per list
// type of the kind, each with its caption and statement and an empty third member. F_ID is the key
// column.
ListWindow::Design designOf(const RecordListKind& kind, const QString& objectName, const QString& caption,
                            const QString& exportSheet, const QString& layoutName)
{
    ListWindow::Design design;
    design.objectName = objectName;
    design.caption = caption;
    design.buttons = ListWindow::New | ListWindow::Modify | ListWindow::Delete | ListWindow::Navigation
        | ListWindow::Print | ListWindow::ReportSetup | ListWindow::Export | ListWindow::Exit;
    design.columns = kind.designedColumns();
    design.layoutName = layoutName;
    design.exportSheet = exportSheet;
    for (const RecordListType& type : kind.listTypes())
        design.valueTypes << ValueListType{type.caption, type.statement(), {}};
    design.keyName = QStringLiteral("F_ID");
    design.keyExpression = kind.keyExpression();
    return design;
}

}

RecordsWindow::RecordsWindow(TdmData& data, const RecordListKind& kind, Texts texts, QWidget* parent)
    : ListWindow(data, designOf(kind, texts.objectName, texts.caption, texts.exportSheet, texts.layoutName), parent),
      m_kind(kind),
      m_texts(std::move(texts))
{
    buildQueryStrip();
    resize(1100, 640);
}

void RecordsWindow::buildQueryStrip()
{
    m_queryType = new QComboBox(this);
    m_queryType->setObjectName(QStringLiteral("cbQueryType"));
    m_queryType->addItems(m_kind.queryCaptions());
    m_queryType->setMinimumContentsLength(6);
    // Index -1 means no type is chosen, so listStatement passes -1 as the query type until the
    // user picks one.
    m_queryType->setCurrentIndex(-1);
    m_content = new QLineEdit(this);
    m_content->setObjectName(QStringLiteral("edtContent"));
    m_from = new DateBox(DateBox::Check::With, this);
    m_from->setObjectName(QStringLiteral("dtFrom"));
    m_to = new DateBox(DateBox::Check::With, this);
    m_to->setObjectName(QStringLiteral("dtTo"));
    m_query = new QPushButton(QStringLiteral("查询"), this);
    m_query->setObjectName(QStringLiteral("btnQuery"));
    m_query->setAutoDefault(false);
    QHBoxLayout* strip = queryStrip();
    strip->addWidget(new QLabel(QStringLiteral("查询类型："), this));
    strip->addWidget(m_queryType);
    strip->addWidget(new QLabel(QStringLiteral("查询内容："), this));
    strip->addWidget(m_content, 1);
    strip->addWidget(new QLabel(QStringLiteral("日    期：自"), this));
    strip->addWidget(m_from);
    strip->addWidget(new QLabel(QStringLiteral("至"), this));
    strip->addWidget(m_to);
    strip->addWidget(m_query);
    // Changing the type, editing the content (on every keystroke) or clicking the button all rerun
    // the query.
    connect(m_queryType, &QComboBox::currentIndexChanged, this, &RecordsWindow::queryTypeChosen);
    connect(m_content, &QLineEdit::textChanged, this, &ListWindow::runQuery);
    connect(m_query, &QPushButton::clicked, this, &ListWindow::runQuery);
}

// This month up to today; the value list then runs the first query.
void RecordsWindow::firstShown()
{
    // The date boxes are connected only after they are set and checked. Changes emitted while they
    // are being set therefore cannot run queries of their own.
    showMonthUpTo(*m_from, *m_to, clockToday());
    m_from->setChecked(true);
    m_to->setChecked(true);
    for (DateBox* box : {m_from, m_to})
        connect(box, &DateBox::changed, this, &ListWindow::runQuery);
}

// Another query type starts with an empty content; the list follows the
// type at once.
void RecordsWindow::queryTypeChosen()
{
    // clear() emits textChanged, which runs the query, so an explicit runQuery here would query
    // twice. When the content is already empty, clear() changes nothing and emits nothing, so the
    // else branch runs the query itself.
    if (!m_content->text().isEmpty())
        m_content->clear(); // which runs the query
    else
        runQuery();
}

BoundStatement RecordsWindow::listStatement() const
{
    RecordListFilter filter;
    filter.from = m_from->chosenDate();
    filter.to = m_to->chosenDate();
    // queryType is -1 while no type has been chosen.
    filter.queryType = m_queryType->currentIndex();
    filter.content = m_content->text();
    filter.listType = valueList()->typeIndex();
    filter.value = valueList()->chosenValue();
    // The filter is rebuilt from the widgets on each call, together with the current session, so
    // the statement always matches what is on screen.
    return {m_kind.statement(filter, Session::current()), {}};
}

void RecordsWindow::newRecord()
{
    openEditor(RecordEditor::Add);
}

void RecordsWindow::modifyRecord()
{
    // Modify on an empty list shows a message; delete on an empty list returns silently.
    if (list().isEmpty()) {
        ShowMess(BorrowingTexts::kNothingToModify, MessFailure);
        return;
    }
    openEditor(RecordEditor::Modify);
}

void RecordsWindow::deleteRecord()
{
    if (list().isEmpty())
        return;
    // The question text comes from the texts' function, given the current row's entry date. Only
    // an explicit Yes goes on.
    if (ShowMess(m_texts.deleteQuestion(list().fieldText(QStringLiteral("F_editDate"))), MessQuestion) != MessYes)
        return;
    // The list is reopened only when deleteByKey reports success. The key is F_ID read as a 64-bit
    // integer.
    if (data().deleteByKey(m_kind.table(), list().fieldValue(QStringLiteral("F_ID")).toLongLong()))
        list().reopen();
}

void RecordsWindow::printList()
{
    // The variables are built from the date boxes and live only for the call, so the report
    // receives the range as it stands now.
    const ListReportVariables variables(m_from, m_to);
    DataReports::shared().printReport(m_texts.templateName, &list(), &variables);
}

void RecordsWindow::setUpReport()
{
    const ListReportVariables variables(m_from, m_to);
    DataReports::shared().designReport(m_texts.templateName, &list(), &variables);
}
