/*
 * Builds the archive query dialog: a text group of criteria and a group of five date rows.
 * Drop-downs and captions are prepared after the controls exist. criteria() reads the controls
 * into ArchiveQueryCriteria, and ArchiveQuery::statement turns them into text with the session.
 * Ask runs the dialog modally. An event filter on the dialog and every child gives Ctrl+S, Escape
 * and Enter their meaning.
 */
#include "archive/ui/TDlgDangAnCx.h"

#include "admin/Session.h"
#include "archive/ArchiveTexts.h"
#include "archive/ui/ClassificationPicker.h"
#include "archive/ui/DepartmentChoice.h"
#include "db/ui/DataWidgets.h"
#include "platform/Clock.h"
#include "platform/ui/DateBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The custom items' system values: texts 1 to 5, dates 9 to 11.
constexpr int kFirstCustomText = 1;
// The three custom date rows take system values 9, 10 and 11.
constexpr int kFirstCustomDate = 9;

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

template <typename Control>
Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

QComboBox* editableBox(const char* name, QWidget* parent)
{
    auto* box = named(new QComboBox(parent), name);
    box->setEditable(true);
    // NoInsert keeps typed text as a criterion without adding it to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

std::optional<QDate> pickedDate(const DateBox* box)
{
    // An unchecked picker gives no bound for that side of the range.
    return box->isChecked() ? std::optional<QDate>(box->date()) : std::nullopt;
}

}

TDlgDangAnCx::TDlgDangAnCx(TdmData& data, QWidget* parent) : QDialog(parent), m_data(data)
{
    setObjectName(QStringLiteral("DlgDangAnCx"));
    setWindowTitle(ArchiveTexts::kQueryDialogCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTextGroup());
    layout->addWidget(buildDateGroup());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_query = named(new QPushButton(ArchiveTexts::kQueryButton, this), "btnQuery");
    m_close = named(new QPushButton(ArchiveTexts::kCloseButton, this), "btnClose");
    // The buttons are not auto-default, so Enter does not trigger them from the fields; handleKey
    // gives Enter its meaning.
    for (QPushButton* button : {m_query, m_close}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(m_query, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    // Both preparations run after the groups are built, because they fill and caption controls
    // made there.
    prepareBoxes();
    prepareDates();
    // The filter goes on every child that exists at this point, so a key reaches handleKey
    // whichever control has focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);
}

QWidget* TDlgDangAnCx::buildTextGroup()
{
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    m_name = named(new QLineEdit(group), "edtName");
    m_code = named(new QLineEdit(group), "edtCode");
    m_type = named(new QLineEdit(group), "edtType");
    auto* pick = named(new QToolButton(group), "btnPickType");
    pick->setText(QStringLiteral("..."));
    // The picked path replaces the type text; on cancel the picker returns the current text, so
    // the text stays as it was.
    connect(pick, &QToolButton::clicked, this, [this] { m_type->setText(pickClassification(m_type->text(), this)); });
    auto* typeRow = new QHBoxLayout;
    typeRow->setSpacing(2);
    typeRow->addWidget(m_type, 1);
    typeRow->addWidget(pick);
    m_level = editableBox("cbLevel", group);
    m_place = editableBox("cbPlace", group);
    m_department = editableBox("cbDept", group);
    m_filedBy = editableBox("cbFiledBy", group);
    m_remarks = named(new QPlainTextEdit(group), "memoRemarks");
    m_remarks->setFixedHeight(48);

    grid->addWidget(fieldLabel(QStringLiteral("档案名称："), group), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(fieldLabel(QStringLiteral("档案编号："), group), 0, 2);
    grid->addWidget(m_code, 0, 3);
    grid->addWidget(fieldLabel(QStringLiteral("档案类型："), group), 1, 0);
    grid->addLayout(typeRow, 1, 1);
    grid->addWidget(fieldLabel(QStringLiteral("保密级别："), group), 1, 2);
    grid->addWidget(m_level, 1, 3);
    grid->addWidget(fieldLabel(QStringLiteral("存放地点："), group), 2, 0);
    grid->addWidget(m_place, 2, 1);
    grid->addWidget(fieldLabel(QStringLiteral("归档部门："), group), 2, 2);
    grid->addWidget(m_department, 2, 3);
    grid->addWidget(fieldLabel(QStringLiteral("归 档 人："), group), 3, 0);
    grid->addWidget(m_filedBy, 3, 1);
    // Five custom items fill the slots after the filer: n=0 goes to row 3, column 2; n=1 to row 4,
    // column 0; n=4 to row 5, column 2.
    for (int n = 0; n < 5; ++n) {
        const int place = n + 1; // after "归 档 人"
        m_customLabels[n] = fieldLabel(QString(), group);
        m_customLabels[n]->setObjectName(QStringLiteral("lblZF%1").arg(n + 1));
        m_customTexts[n] = new QLineEdit(group);
        m_customTexts[n]->setObjectName(QStringLiteral("edtZF%1").arg(n + 1));
        grid->addWidget(m_customLabels[n], 3 + place / 2, (place % 2) * 2);
        grid->addWidget(m_customTexts[n], 3 + place / 2, (place % 2) * 2 + 1);
    }
    // Remarks take row 6 across columns 1 to 3, below the last custom row.
    grid->addWidget(fieldLabel(QStringLiteral("备    注："), group), 6, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_remarks, 6, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

QWidget* TDlgDangAnCx::buildDateGroup()
{
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    // One name for each date row, in the order of ArchiveQueryCriteria's rows; they make the
    // object names of the check box and pickers.
    const char* names[] = {"GDdate", "editDate", "RQ1", "RQ2", "RQ3"};
    for (int row = 0; row < ArchiveQueryCriteria::DateRowCount; ++row) {
        DateRow& date = m_dates[row];
        date.check = new QCheckBox(group);
        date.check->setObjectName(QStringLiteral("chk%1").arg(QLatin1String(names[row])));
        date.from = new DateBox(DateBox::Check::With, group);
        date.from->setObjectName(QStringLiteral("dt%1From").arg(QLatin1String(names[row])));
        date.to = new DateBox(DateBox::Check::With, group);
        date.to->setObjectName(QStringLiteral("dt%1To").arg(QLatin1String(names[row])));
        grid->addWidget(date.check, row, 0);
        grid->addWidget(date.from, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("至"), group), row, 2);
        grid->addWidget(date.to, row, 3);
        // The row is captured by value; only its pointers are copied, and they are set before the
        // connection.
        connect(date.check, &QCheckBox::toggled, this, [date](bool on) {
            date.from->setEnabled(on);
            date.to->setEnabled(on);
        });
    }
    grid->setColumnStretch(4, 1);
    return group;
}

void TDlgDangAnCx::prepareBoxes()
{
    prepareDepartmentChoice(m_data, m_department);
    DataWidgets::fillCodedListOnFocus(m_data, m_level, QStringLiteral("bmjibie"));
    DataWidgets::fillCodedListOnFocus(m_data, m_place, QStringLiteral("cfaddress"));
    DataWidgets::fillCodedListOnFocus(m_data, m_filedBy, QStringLiteral("empname"));
    const Session& session = Session::current();
    // Each custom label's caption is the session's system value 1 to 5.
    for (int n = 0; n < 5; ++n)
        m_customLabels[n]->setText(session.systemValue(kFirstCustomText + n) + QStringLiteral("："));
}

void TDlgDangAnCx::prepareDates()
{
    const QDate today = clockToday();
    const Session& session = Session::current();
    const QString captions[] = {QStringLiteral("归档日期"), QStringLiteral("录入日期"), session.systemValue(kFirstCustomDate),
                                session.systemValue(kFirstCustomDate + 1), session.systemValue(kFirstCustomDate + 2)};
    for (int row = 0; row < ArchiveQueryCriteria::DateRowCount; ++row) {
        DateRow& date = m_dates[row];
        date.check->setText(captions[row] + QStringLiteral("：自"));
        // Each row's pickers start on the range that showMonthUpTo sets from today.
        showMonthUpTo(*date.from, *date.to, today);
        date.from->setChecked(true);
        date.to->setChecked(true);
        // Unticking a check box that starts unticked emits no toggled signal, so the pickers are
        // disabled explicitly; an unticked row adds nothing to the criteria.
        date.check->setChecked(false);
        date.from->setEnabled(false);
        date.to->setEnabled(false);
    }
}

QString TDlgDangAnCx::Ask()
{
    // Accepted only through the query button (or Ctrl+S, which clicks it); any other close gives
    // an empty text.
    return exec() == QDialog::Accepted ? statement() : QString();
}

ArchiveQueryCriteria TDlgDangAnCx::criteria() const
{
    ArchiveQueryCriteria criteria;
    criteria.name = m_name->text();
    criteria.code = m_code->text();
    criteria.type = m_type->text();
    criteria.level = m_level->currentText();
    criteria.place = m_place->currentText();
    criteria.department = m_department->currentText();
    criteria.filedBy = m_filedBy->currentText();
    criteria.remarks = m_remarks->toPlainText();
    for (int n = 0; n < 5; ++n)
        criteria.customTexts[n] = m_customTexts[n]->text();
    for (int row = 0; row < ArchiveQueryCriteria::DateRowCount; ++row) {
        // An unticked row leaves its dates at the criteria's default; a ticked row carries each
        // picker's date only when that picker is checked.
        if (m_dates[row].check->isChecked())
            criteria.dates[row] = {pickedDate(m_dates[row].from), pickedDate(m_dates[row].to)};
    }
    return criteria;
}

QString TDlgDangAnCx::statement() const
{
    return ArchiveQuery::statement(criteria(), Session::current());
}

bool TDlgDangAnCx::eventFilter(QObject* watched, QEvent* event)
{
    // A key that handleKey takes is consumed; every other event goes to the base filter.
    if (event->type() == QEvent::KeyPress && handleKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool TDlgDangAnCx::handleKey(QObject* watched, const QKeyEvent* key)
{
    // A key the focused control passed on to its parents was seen already.
    QWidget* focus = QApplication::focusWidget();
    // A key the focus passes on reaches each parent's filter too, so only the event at the focus
    // widget, or at the dialog when nothing has focus, is acted on.
    if (watched != (focus ? static_cast<QObject*>(focus) : this))
        return false;
    // The keypad modifier is removed so that keypad Enter counts as plain Enter.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && key->key() == Qt::Key_S) {
        m_query->click();
        return true;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    if (key->key() == Qt::Key_Escape) {
        m_close->click();
        return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The remarks box keeps Enter for new lines, and push buttons are left to handle Enter
    // themselves.
    if (enter && watched != m_remarks && !qobject_cast<QPushButton*>(watched)) {
        // Elsewhere Enter moves focus to the next control, as Tab does.
        focusNextChild();
        return true;
    }
    return false;
}
