#pragma once

#include "db/Record.h"

#include <QDate>
#include <QString>
#include <QVector>

class QWidget;

// Which control of an editor shows which column. Showing a record and
// reading it back go over the table's description: each control takes the
// column's value in its own form (a number box a text column's number, a
// date box a stored date text) and gives it back in the column's form.
// Controls: QLineEdit, QComboBox, QPlainTextEdit, QDoubleSpinBox, QSpinBox,
// QCheckBox, QLabel and DateBox.
class FieldBindings {
public:
    explicit FieldBindings(const RecordTable& table) : m_table(table) {}

    void bind(const QString& column, QWidget* control);
    QWidget* control(const QString& column) const;
    const QVector<QString>& columns() const { return m_columns; }

    // Puts the values into the controls; an unchecked date box stands on the given day.
    void show(const Record& record, const QDate& dayWhenEmpty) const;
    // The controls' values over the record's (columns without a control keep theirs).
    void read(Record& record) const;

private:
    const RecordTable& m_table;
    QVector<QString> m_columns;
    QVector<QWidget*> m_controls;
};
