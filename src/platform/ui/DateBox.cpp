/*
 * Combines an optional check box with a date edit. The tick enables the editor, and both report
 * through changed. Without a check box, isChecked is always true, so the date always counts.
 * storedText and setStoredText convert to and from the stored text form through DateText, with its
 * no-date constant standing for unchecked.
 */
#include "platform/ui/DateBox.h"

#include "db/DateText.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

DateBox::DateBox(Check check, QWidget* parent) : QWidget(parent), m_edit(new QDateEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (check == Check::With) {
        m_check = new QCheckBox(this);
        // New boxes start ticked, so a date is chosen until the operator unticks it.
        m_check->setChecked(true);
        layout->addWidget(m_check);
        // Unticking only disables the editor; its date is kept and shows again when re-ticked.
        connect(m_check, &QCheckBox::toggled, m_edit, &QWidget::setEnabled);
        connect(m_check, &QCheckBox::toggled, this, &DateBox::changed);
    }
    connect(m_edit, &QDateEdit::dateChanged, this, &DateBox::changed);
    m_edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_edit->setCalendarPopup(true);
    m_edit->setMinimumDate(QDate(1900, 1, 1));
    layout->addWidget(m_edit, 1);
    // Focus given to the box goes to the date edit.
    setFocusProxy(m_edit);
}

QDate DateBox::date() const
{
    return m_edit->date();
}

void DateBox::setDate(const QDate& date)
{
    m_edit->setDate(date);
}

bool DateBox::isChecked() const
{
    // A box without a check box always counts as checked.
    return !m_check || m_check->isChecked();
}

std::optional<QDate> DateBox::chosenDate() const
{
    return isChecked() ? std::optional<QDate>(date()) : std::nullopt;
}

void DateBox::setChecked(bool checked)
{
    if (m_check)
        m_check->setChecked(checked);
}

QString DateBox::storedText() const
{
    return isChecked() ? DateText::fromDate(date()) : DateText::kNoDate;
}

void DateBox::setStoredText(const QString& stored, const QDate& dayWhenEmpty)
{
    // This is a text comparison, which follows date order only for fixed-width, year-first text.
    if (stored < DateText::kFirstShownDate) {
        clear(dayWhenEmpty);
        return;
    }
    const QDate date = DateText::toDateTime(stored).date();
    // Text that does not parse as a date still ticks the box, on the fallback day.
    setDate(date.isValid() ? date : dayWhenEmpty);
    setChecked(true);
}

void DateBox::clear(const QDate& day)
{
    setDate(day);
    setChecked(false);
}

void DateBox::setTabStop(bool inTabOrder)
{
    // ClickFocus keeps the widgets reachable by mouse while Tab skips them.
    const Qt::FocusPolicy policy = inTabOrder ? Qt::StrongFocus : Qt::ClickFocus;
    m_edit->setFocusPolicy(policy);
    if (m_check)
        m_check->setFocusPolicy(policy);
}

void showMonthUpTo(DateBox& from, DateBox& to, const QDate& day)
{
    // For a day on the 17th of a month, "from" becomes the 1st of that month and "to" the 17th.
    from.setDate(QDate(day.year(), day.month(), 1));
    to.setDate(day);
}
