/*
 * Keeps a list of column-to-control pairs for an editor and copies a record's values into those
 * controls and back. bind adds pairs in order, and show and read walk them in that order. Each
 * pair's conversion is chosen by the control's runtime type with qobject_cast, and the first
 * matching branch handles it. read looks each column up in the table description, which decides
 * whether a number box's value goes back as text, a whole number or a double.
 */
#include "platform/ui/FieldBindings.h"

#include "platform/ui/DateBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

// Text columns that hold numbers keep them in their shortest form: 3 as "3", 2.5 as "2.5".
QVariant numberFor(const ColumnDescription& column, double value)
{
    // The 'g' format with 15 significant digits drops trailing zeros: 3.0 becomes "3" and 2.5
    // stays "2.5".
    if (column.kind == ColumnKind::Text)
        return QString::number(value, 'g', 15);
    // The qint64 conversion truncates toward zero, so a box value of 2.7 is stored as 2.
    if (column.kind == ColumnKind::Integer)
        return qint64(value);
    return value;
}

}

void FieldBindings::bind(const QString& column, QWidget* control)
{
    // Checked only in debug builds; read dereferences this lookup, so every bound column must
    // exist in the table.
    Q_ASSERT_X(m_table.column(column), "FieldBindings", qPrintable(column));
    m_columns << column;
    m_controls << control;
}

QWidget* FieldBindings::control(const QString& column) const
{
    // Names match case-insensitively; if a column was bound twice, the first control bound to it
    // is returned.
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return m_controls[i];
    }
    return nullptr;
}

void FieldBindings::show(const Record& record, const QDate& dayWhenEmpty) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        const QVariant value = record.value(m_columns[i]);
        QWidget* control = m_controls[i];
        if (auto* box = qobject_cast<DateBox*>(control)) {
            // A date box with a check box takes the stored text as it is, with dayWhenEmpty passed
            // along for an empty value.
            if (box->checkBox()) {
                box->setStoredText(value.toString(), dayWhenEmpty);
            } else {
                // Only the first ten characters are parsed, so a stored date-and-time text reads
                // as its yyyy-MM-dd part; anything that fails to parse, an empty value included,
                // shows dayWhenEmpty.
                const QDate date = QDate::fromString(value.toString().left(10), Qt::ISODate);
                box->setDate(date.isValid() ? date : dayWhenEmpty);
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(value.toString());
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            list->setEditText(value.toString());
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            memo->setPlainText(value.toString());
        } else if (auto* number = qobject_cast<QDoubleSpinBox*>(control)) {
            number->setValue(value.toDouble());
        } else if (auto* whole = qobject_cast<QSpinBox*>(control)) {
            whole->setValue(value.toInt());
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            check->setChecked(value.toBool());
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(value.toString());
        }
    }
}

void FieldBindings::read(Record& record) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        // The column must exist in the table description; bind asserts this.
        const ColumnDescription& column = *m_table.column(m_columns[i]);
        QWidget* control = m_controls[i];
        QVariant value;
        if (auto* box = qobject_cast<DateBox*>(control))
            value = box->checkBox() ? box->storedText() : box->date().toString(QStringLiteral("yyyy-MM-dd"));
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            value = edit->text();
        else if (auto* list = qobject_cast<QComboBox*>(control))
            value = list->currentText();
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
            value = memo->toPlainText();
        else if (auto* number = qobject_cast<QDoubleSpinBox*>(control))
            value = numberFor(column, number->value());
        else if (auto* whole = qobject_cast<QSpinBox*>(control))
            value = numberFor(column, whole->value());
        else if (auto* check = qobject_cast<QCheckBox*>(control))
            value = check->isChecked();
        else if (auto* label = qobject_cast<QLabel*>(control))
            value = label->text();
        // A control of none of the listed types leaves value as a null QVariant, and that null is
        // still written to the record.
        record.set(m_columns[i], value);
    }
}
