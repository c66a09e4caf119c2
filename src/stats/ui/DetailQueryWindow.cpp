/*
 * Makes a ListWindow whose query strip holds a criteria grid built from a DetailQueryDesign.
 * m_dates follows design.datePairs and m_boxes follows design.criteria index for index. That is
 * how values() lines up with what DetailQueryDesigns::statement expects. Printing and report setup
 * pass the period of the design's periodPair. The three window classes each bind one design and
 * show it modally.
 */
#include "stats/ui/DetailQueryWindow.h"

#include "admin/Session.h"
#include "archive/ui/ClassificationPicker.h"
#include "archive/ui/DepartmentChoice.h"
#include "db/ui/DataWidgets.h"
#include "platform/Clock.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/WindowPlacement.h"
#include "reports/ui/DataReports.h"
#include "reports/ui/ListReportVariables.h"
#include "stats/StatsTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// criterion.row indexes an array of this size, so every row must be 0 to 3.
constexpr int kCriteriaRows = 4;
// Grid columns: a date pair takes the first five, each criterion a label and a box after them.
constexpr int kDateColumns = 5;
constexpr int kBoxWidth = 120;

// Nothing is queried when the window opens; the list stays empty until Query. The key column
// "F_ID" is what keyExpression selects.
ListWindow::Design listDesign(const DetailQueryDesign& design)
{
    ListWindow::Design list;
    list.objectName = design.objectName;
    list.caption = design.caption;
    list.buttons = ListWindow::Query | ListWindow::Navigation | ListWindow::Print | ListWindow::ReportSetup
        | ListWindow::Export | ListWindow::Exit;
    list.columns = design.columns;
    list.layoutName = design.layoutName;
    list.exportSheet = design.exportTitle;
    list.keyName = QStringLiteral("F_ID");
    list.keyExpression = design.keyExpression;
    list.queryOnShow = false;
    list.countPrefix = StatsTexts::kCountPrefix;
    return list;
}

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The boxes are only ever QLineEdit or QComboBox, as made by makeCriterionBox.
QString textOf(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    return static_cast<const QComboBox*>(box)->currentText();
}

}

DetailQueryWindow::DetailQueryWindow(TdmData& data, const DetailQueryDesign& design, QWidget* parent)
    : ListWindow(data, listDesign(design), parent), m_design(design)
{
    queryStrip()->addWidget(buildCriteria(), 1);
    resize(1100, 660);
}

void DetailQueryWindow::showModal(DetailQueryWindow& window)
{
    DispFormPos(&window, 1);
    window.exec();
}

// In every row, criteria start at column 5, even on rows that have no date pair. For borrowings,
// row 2 holds the date pair in columns 0 to 4, then borrower label and box in 5 and 6, then
// borrowing department in 7 and 8. Stretching the column after the last one keeps the boxes to the
// left.
QWidget* DetailQueryWindow::buildCriteria()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("criteria"));
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    m_dates.resize(m_design.datePairs.size());
    for (int pair = 0; pair < m_design.datePairs.size(); ++pair)
        addDatePair(grid, pair);
    int nextColumn[kCriteriaRows] = {kDateColumns, kDateColumns, kDateColumns, kDateColumns};
    for (const DetailCriterion& criterion : m_design.criteria) {
        QWidget* box = makeCriterionBox(criterion, area);
        int& column = nextColumn[criterion.row];
        grid->addWidget(fieldLabel(criterion.label, area), criterion.row, column++);
        // A Class box is placed inside its wrapper, but m_boxes keeps the QLineEdit itself, so
        // textOf still reads it.
        grid->addWidget(criterion.box == CriterionBox::Class ? withPickButton(static_cast<QLineEdit*>(box)) : box,
                        criterion.row, column++);
        m_boxes << box;
    }
    grid->setColumnStretch(grid->columnCount(), 1);
    return area;
}

// The boxes are named dtFrom<n> and dtTo<n>. Each has a tick, and an unticked box gives no bound.
void DetailQueryWindow::addDatePair(QGridLayout* grid, int pair)
{
    const DetailDatePair& design = m_design.datePairs[pair];
    QWidget* area = grid->parentWidget();
    DatePair& dates = m_dates[pair];
    dates.from = new DateBox(DateBox::Check::With, area);
    dates.from->setObjectName(QStringLiteral("dtFrom%1").arg(pair));
    dates.to = new DateBox(DateBox::Check::With, area);
    dates.to->setObjectName(QStringLiteral("dtTo%1").arg(pair));
    grid->addWidget(fieldLabel(design.label, area), design.row, 0);
    grid->addWidget(new QLabel(StatsTexts::kFrom, area), design.row, 1);
    grid->addWidget(dates.from, design.row, 2);
    grid->addWidget(new QLabel(StatsTexts::kTo, area), design.row, 3);
    grid->addWidget(dates.to, design.row, 4);
}

QWidget* DetailQueryWindow::makeCriterionBox(const DetailCriterion& criterion, QWidget* parent)
{
    QWidget* box = nullptr;
    switch (criterion.box) {
    case CriterionBox::Text:
    case CriterionBox::Class:
        box = new QLineEdit(parent);
        break;
    case CriterionBox::CodedList:
    case CriterionBox::Department: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (criterion.box == CriterionBox::CodedList)
            DataWidgets::fillCodedListOnFocus(data(), combo, criterion.codedList);
        else
            prepareDepartmentChoice(data(), combo);
        box = combo;
        break;
    }
    }
    box->setObjectName(criterion.objectName);
    box->setMinimumWidth(kBoxWidth);
    return box;
}

// The class box with the button that opens the classification picker on its text.
QWidget* DetailQueryWindow::withPickButton(QLineEdit* text)
{
    // The wrapper takes the line edit's parent and then adopts the line edit. The button writes
    // the picker's result back over the box's text.
    auto* area = new QWidget(text->parentWidget());
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    text->setParent(area);
    auto* pick = new QToolButton(area);
    pick->setObjectName(QStringLiteral("btnPickType"));
    pick->setText(QStringLiteral("..."));
    row->addWidget(text, 1);
    row->addWidget(pick);
    connect(pick, &QToolButton::clicked, this, [this, text] { text->setText(pickClassification(text->text(), this)); });
    return area;
}

// Finds a box by its object name; nullptr when none has it.
QWidget* DetailQueryWindow::criterionBox(const QString& objectName) const
{
    for (QWidget* box : m_boxes) {
        if (box->objectName() == objectName)
            return box;
    }
    return nullptr;
}

// Every "自" on the first of this month, every "至" on today, all unticked.
void DetailQueryWindow::firstShown()
{
    // The dates come from clockToday().
    const QDate today = clockToday();
    for (const DatePair& pair : m_dates) {
        showMonthUpTo(*pair.from, *pair.to, today);
        pair.from->setChecked(false);
        pair.to->setChecked(false);
    }
}

// Dates first, then texts, each in design order, because statement() pairs them by index.
DetailQueryValues DetailQueryWindow::values() const
{
    DetailQueryValues values;
    for (const DatePair& pair : m_dates)
        values.dates.push_back({pair.from->chosenDate(), pair.to->chosenDate()});
    for (const QWidget* box : m_boxes)
        values.texts << textOf(box);
    return values;
}

BoundStatement DetailQueryWindow::listStatement() const
{
    return {DetailQueryDesigns::statement(m_design, values(), Session::current()), {}};
}

void DetailQueryWindow::printList()
{
    // periodPair indexes m_dates, so it must be below the design's number of date pairs.
    const DatePair& period = m_dates[m_design.periodPair];
    ListReportVariables variables(period.from, period.to);
    DataReports::shared().printReport(m_design.templateName, &list(), &variables);
}

void DetailQueryWindow::setUpReport()
{
    const DatePair& period = m_dates[m_design.periodPair];
    ListReportVariables variables(period.from, period.to);
    DataReports::shared().designReport(m_design.templateName, &list(), &variables);
}

// ---------------------------------------------------------------- the three windows

TfrmDAJYdetailTJ::TfrmDAJYdetailTJ(TdmData& data, QWidget* parent)
    : DetailQueryWindow(data, DetailQueryDesigns::borrowings(), parent)
{
}

// The window lives on the stack and is destroyed when the modal exec returns.
void TfrmDAJYdetailTJ::showWindow(TdmData& data, QWidget* parent)
{
    TfrmDAJYdetailTJ window(data, parent);
    showModal(window);
}

TfrmDAFJdetailTJ::TfrmDAFJdetailTJ(TdmData& data, QWidget* parent)
    : DetailQueryWindow(data, DetailQueryDesigns::attachments(), parent)
{
}

void TfrmDAFJdetailTJ::showWindow(TdmData& data, QWidget* parent)
{
    TfrmDAFJdetailTJ window(data, parent);
    showModal(window);
}

TfrmDATXdetailTJ::TfrmDATXdetailTJ(TdmData& data, QWidget* parent)
    : DetailQueryWindow(data, DetailQueryDesigns::reminders(), parent)
{
}

void TfrmDATXdetailTJ::showWindow(TdmData& data, QWidget* parent)
{
    TfrmDATXdetailTJ window(data, parent);
    showModal(window);
}
