/*
 * Builds the common frame of the archive record editors: a summary box at the left, a grid of
 * labelled fields at the right, and the bottom bar below. Subclasses create controls with the
 * factory methods, which parent them to m_fields, and place them with addField, which appends a
 * row. They then call one of the finishLayout overloads. Drop-downs made by codedList are
 * remembered in m_codedLists and refilled from t_code whenever they take the focus, through
 * eventFilter. The first constructor wraps the main window's query in a QueryEditedList and keeps
 * the archive; the second leaves m_archive default.
 */
#include "archive/ui/ArchiveDetailEditor.h"

#include "db/DataModule.h"
#include "db/QueryEditedList.h"
#include "db/SqlText.h"
#include "db/ui/DataWidgets.h"
#include "platform/ui/DateBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int kSummaryWidth = 230;
}

ArchiveDetailEditor::ArchiveDetailEditor(const RecordTable& table, TdmData& data, Query& list, const ArchiveKey& archive,
                                         QWidget* parent)
    : ArchiveDetailEditor(table, data, std::make_unique<QueryEditedList>(data, list), parent)
{
    // Set after delegating, since the delegated constructor has no archive parameter.
    m_archive = archive;
}

ArchiveDetailEditor::ArchiveDetailEditor(const RecordTable& table, TdmData& data, std::unique_ptr<EditedList> list,
                                         QWidget* parent)
    : RecordEditor(table, std::move(list), parent),
      m_data(data),
      m_summary(new QPlainTextEdit(this)),
      m_fields(new QWidget(this)),
      m_grid(new QGridLayout(m_fields))
{
    m_summary->setObjectName(QStringLiteral("memoSummary"));
    // The summary is shown only, outside the tab order, at a fixed width and without wrapping.
    m_summary->setReadOnly(true);
    m_summary->setFocusPolicy(Qt::NoFocus);
    m_summary->setFixedWidth(kSummaryWidth);
    m_summary->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(8);
    // Column 1 takes all spare width, so the controls widen while the captions keep theirs.
    m_grid->setColumnStretch(1, 1);
    // The skeleton's continuous box starts ticked in every archive detail editor.
    continuousBox()->setChecked(true);
}

void ArchiveDetailEditor::addField(const QString& label, QWidget* control, int stretch)
{
    const int row = m_grid->rowCount();
    auto* caption = new QLabel(label, m_fields);
    // A stretching control such as a memo gets its caption at the top; a single-line control gets
    // it centred.
    caption->setAlignment(Qt::AlignRight | (stretch > 0 ? Qt::AlignTop : Qt::AlignVCenter));
    // The buddy lets the caption's shortcut move the focus to the control.
    caption->setBuddy(control);
    m_grid->addWidget(caption, row, 0);
    m_grid->addWidget(control, row, 1);
    if (stretch > 0)
        m_grid->setRowStretch(row, stretch);
}

// A row of several controls has no single buddy and never stretches.
void ArchiveDetailEditor::addField(const QString& label, QLayout* controls)
{
    const int row = m_grid->rowCount();
    auto* caption = new QLabel(label, m_fields);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->addWidget(caption, row, 0);
    m_grid->addLayout(controls, row, 1);
}

QComboBox* ArchiveDetailEditor::codedList(const char* name, const char* type)
{
    auto* box = new QComboBox(m_fields);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setProperty("chineseInput", true);
    // The t_code type is kept for eventFilter, which fills the list on focus.
    m_codedLists.insert(box, QLatin1String(type));
    return box;
}

QLineEdit* ArchiveDetailEditor::textBox(const char* name)
{
    auto* box = new QLineEdit(m_fields);
    box->setObjectName(QLatin1String(name));
    box->setProperty("chineseInput", true);
    return box;
}

QPlainTextEdit* ArchiveDetailEditor::memoBox(const char* name)
{
    auto* box = new QPlainTextEdit(m_fields);
    box->setObjectName(QLatin1String(name));
    box->setProperty("chineseInput", true);
    // Tab leaves the memo instead of typing a tab character, keeping the field order usable.
    box->setTabChangesFocus(true);
    return box;
}

DateBox* ArchiveDetailEditor::dateBox(const char* name, bool withTick)
{
    // withTick chooses the DateBox variant with a check box.
    auto* box = new DateBox(withTick ? DateBox::Check::With : DateBox::Check::Without, m_fields);
    box->setObjectName(QLatin1String(name));
    return box;
}

QComboBox* ArchiveDetailEditor::freeTextBox(const char* name)
{
    auto* box = new QComboBox(m_fields);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // Unlike codedList, the box is not registered, so it is never filled and takes only free text.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setProperty("chineseInput", true);
    return box;
}

QLineEdit* ArchiveDetailEditor::shownBox(const char* name)
{
    auto* box = new QLineEdit(m_fields);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: aqua; }"));
    return box;
}

void ArchiveDetailEditor::finishLayout()
{
    auto* body = new QHBoxLayout;
    body->setSpacing(12);
    body->addWidget(m_summary);
    // The fields take the width beyond the fixed summary.
    body->addWidget(m_fields, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->setSpacing(10);
    layout->addLayout(body, 1);
    layout->addWidget(line);
    layout->addWidget(bottomBar());
}

void ArchiveDetailEditor::finishLayout(QWidget* above, const QString& fieldsTitle)
{
    // The summary is hidden rather than deleted, so summaryBox still returns a valid box.
    m_summary->hide();
    auto* group = new QGroupBox(fieldsTitle, this);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(m_fields);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->setSpacing(10);
    layout->addWidget(above);
    layout->addWidget(group, 1);
    layout->addWidget(line);
    layout->addWidget(bottomBar());
}

bool ArchiveDetailEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // Only boxes made by codedList are refilled; the distinct non-empty names of that type are
        // read anew on each focus, so codes added elsewhere appear without reopening the editor.
        if (auto* box = qobject_cast<QComboBox*>(watched); box && m_codedLists.contains(box))
            DataWidgets::fillList(m_data,
                                  QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = ")
                                      + SqlText::quoted(m_codedLists.value(box)) + QLatin1Char(' '),
                                  box);
    }
    // Every event is passed on, so RecordEditor's own filtering still runs after a refill.
    return RecordEditor::eventFilter(watched, event);
}
