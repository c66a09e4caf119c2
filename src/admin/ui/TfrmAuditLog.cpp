/*
 * Shows the audit trail as a read-only ListWindow. design() sets the caption, the buttons, the
 * columns and layout name from AuditLog, and two value-list types, each with its own statement.
 * The constructor adds a date-range query strip and, below the grid, a panel with the before and
 * after texts of the current entry, refilled on each row change and on each reset of the row set.
 * The dates are filled on first showing; from then on any change to either date, or a press of
 * Query, reruns the query, which calls listStatement to build the filter from the dates and the
 * chosen value.
 */
#include "admin/ui/TfrmAuditLog.h"

#include "admin/AdminTexts.h"
#include "admin/AuditLog.h"
#include "platform/Clock.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/WindowPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

ListWindow::Design design()
{
    ListWindow::Design design;
    design.objectName = QStringLiteral("frmAuditLog");
    design.caption = AdminTexts::kAuditLogCaption;
    design.buttons = ListWindow::Navigation | ListWindow::Print | ListWindow::Export | ListWindow::FieldList
        | ListWindow::SaveGrid | ListWindow::Exit;
    design.columns = AuditLog::columns();
    design.layoutName = AuditLog::kLayoutName;
    design.exportSheet = AdminTexts::kAuditLogCaption;
    design.printTitle = AdminTexts::kAuditLogCaption;
    // Order matters: listStatement maps type index 0 to the operator filter and any other index to
    // the window filter.
    design.valueTypes = {{QStringLiteral("操 作 员"), AuditLog::operatorsStatement(), {}},
                         {QStringLiteral("窗    口"), AuditLog::windowsStatement(), {}}};
    return design;
}

QPlainTextEdit* detailBox(const char* name, QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    // Read only, so the logged texts can be read and copied but not edited.
    box->setReadOnly(true);
    return box;
}

}

TfrmAuditLog::TfrmAuditLog(TdmData& data, QWidget* parent) : ListWindow(data, design(), parent)
{
    buildQueryStrip();
    addBelowGrid(buildDetails());
    connect(&list(), &RowSet::currentRowChanged, this, &TfrmAuditLog::showDetails);
    // Reset is connected as well, so the boxes are also refilled when a new query replaces the row
    // set.
    connect(&list(), &RowSet::reset, this, &TfrmAuditLog::showDetails);
    resize(1000, 640);
}

void TfrmAuditLog::showLog(TdmData& data, QWidget* parent)
{
    TfrmAuditLog window(data, parent);
    DispFormPos(&window, 2);
    window.exec();
}

void TfrmAuditLog::buildQueryStrip()
{
    m_from = new DateBox(DateBox::Check::With, this);
    m_from->setObjectName(QStringLiteral("dtFrom"));
    m_to = new DateBox(DateBox::Check::With, this);
    m_to->setObjectName(QStringLiteral("dtTo"));
    m_query = new QPushButton(QStringLiteral("查询"), this);
    m_query->setObjectName(QStringLiteral("btnQuery"));
    // Not auto-default, so the Query button does not become the dialog's default button and take
    // Enter presses.
    m_query->setAutoDefault(false);
    queryStrip()->addWidget(new QLabel(QStringLiteral("日    期：自"), this));
    queryStrip()->addWidget(m_from);
    queryStrip()->addWidget(new QLabel(QStringLiteral("至"), this));
    queryStrip()->addWidget(m_to);
    queryStrip()->addWidget(m_query);
    queryStrip()->addStretch(1);
    // runQuery builds the list through the overridden listStatement, so the current dates and
    // value are read at each press.
    connect(m_query, &QPushButton::clicked, this, &ListWindow::runQuery);
}

QWidget* TfrmAuditLog::buildDetails()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 4, 4);
    m_before = detailBox("memoBefore", panel);
    m_after = detailBox("memoAfter", panel);
    grid->addWidget(new QLabel(QStringLiteral("修改前："), panel), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("修改后："), panel), 0, 1);
    grid->addWidget(m_before, 1, 0);
    grid->addWidget(m_after, 1, 1);
    return panel;
}

// The period of the first opening: this month up to today.
void TfrmAuditLog::firstShown()
{
    // showMonthUpTo fills the two boxes with the current month up to clockToday, and both are
    // checked so both bounds take part in the filter.
    showMonthUpTo(*m_from, *m_to, clockToday());
    m_from->setChecked(true);
    m_to->setChecked(true);
    // The changed signals are connected only after the dates are set, so filling them here
    // triggers no extra queries; every later change queries at once.
    for (DateBox* box : {m_from, m_to})
        connect(box, &DateBox::changed, this, &ListWindow::runQuery);
}

BoundStatement TfrmAuditLog::listStatement() const
{
    AuditLogFilter filter;
    filter.from = m_from->chosenDate();
    filter.to = m_to->chosenDate();
    // Only a chosen value narrows the list by operator or window; with none, only the period
    // applies.
    if (const std::optional<QString> value = valueList()->chosenValue()) {
        filter.by = valueList()->typeIndex() == 0 ? AuditLogFilter::By::Operator : AuditLogFilter::By::Window;
        filter.value = *value;
    }
    return AuditLog::listStatement(filter);
}

void TfrmAuditLog::showDetails()
{
    // Both boxes follow the current row, showing its stored text before and after the logged
    // change.
    m_before->setPlainText(list().fieldText(QStringLiteral("F_Before")));
    m_after->setPlainText(list().fieldText(QStringLiteral("F_After")));
}
