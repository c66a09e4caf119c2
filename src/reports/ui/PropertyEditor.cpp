/*
 * Shows the properties of one page, band or report item as a two-column table and turns the
 * operator's edits into propertyChanged signals keyed by property. showTarget reads each
 * property's current value through its PropertyInfo into m_rows, and fill rebuilds the table from
 * those rows. m_filling is set during the rebuild so the cell and combo box signals it raises are
 * not taken for edits. The editor never changes the target itself; it only reports the key and the
 * new value.
 */
#include "reports/ui/PropertyEditor.h"

#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>

PropertyEditor::PropertyEditor(QWidget* parent) : QTableWidget(parent)
{
    setColumnCount(2);
    setHorizontalHeaderLabels({QStringLiteral("属性"), QStringLiteral("值")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTableWidget::cellChanged, this, &PropertyEditor::cellEdited);
    // Memo rows are read-only in the table and are edited in a multi-line dialog opened by
    // double-click.
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row < m_rows.size() && m_rows[row].type == PropertyType::Memo)
            editMemo(row);
    });
}

template <typename Target>
void PropertyEditor::showTarget(const QVector<PropertyInfo<Target>>& list, const Target& target)
{
    QVector<Row> rows;
    // Only the properties ReportProperties::of returns for this target become rows, each holding
    // the value read at this moment.
    for (const PropertyInfo<Target>* info : ReportProperties::of(list, target))
        rows << Row{info->key, info->caption, info->type, info->choices, info->get(target)};
    fill(rows);
}

void PropertyEditor::showPage(const ReportPage& page)
{
    showTarget(ReportProperties::page(), page);
}

void PropertyEditor::showBand(const ReportBand& band)
{
    showTarget(ReportProperties::band(), band);
}

void PropertyEditor::showItem(const ReportItem& item)
{
    showTarget(ReportProperties::item(), item);
}

void PropertyEditor::fill(const QVector<Row>& rows)
{
    m_filling = true;
    m_rows = rows;
    clearContents();
    setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        auto* caption = new QTableWidgetItem(row.caption);
        // The caption cell is neither editable nor selectable, and shows the key as its tooltip.
        caption->setFlags(Qt::ItemIsEnabled);
        caption->setToolTip(row.key);
        setItem(r, 0, caption);
        auto* value = new QTableWidgetItem;
        switch (row.type) {
        case PropertyType::Bool:
            value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            value->setCheckState(row.value.toBool() ? Qt::Checked : Qt::Unchecked);
            break;
        case PropertyType::Choice: {
            // The cell itself is not editable; the operator uses the combo box placed over it.
            value->setFlags(Qt::ItemIsEnabled);
            auto* box = new QComboBox;
            box->addItems(row.choices);
            box->setCurrentText(row.value.toString());
            const QString key = row.key;
            connect(box, &QComboBox::currentTextChanged, this, [this, key](const QString& text) {
                if (!m_filling)
                    Q_EMIT propertyChanged(key, text);
            });
            setCellWidget(r, 1, box);
            break;
        }
        case PropertyType::Memo:
            value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Line breaks are shown as ↵ so a memo fits in one table row; m_rows keeps the real
            // breaks.
            value->setText(row.value.toString().replace(QLatin1Char('\n'), QStringLiteral("↵")));
            value->setToolTip(QStringLiteral("双击编辑"));
            break;
        case PropertyType::Number:
            // Up to 10 significant digits, e.g. 12.5 shows as "12.5".
            value->setText(QString::number(row.value.toDouble(), 'g', 10));
            break;
        default:
            value->setText(row.value.toString());
        }
        setItem(r, 1, value);
    }
    resizeColumnToContents(0);
    m_filling = false;
}

int PropertyEditor::rowOf(const QString& key) const
{
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].key == key)
            return r;
    }
    return -1;
}

void PropertyEditor::edit(const QString& key, const QVariant& value)
{
    if (rowOf(key) >= 0)
        Q_EMIT propertyChanged(key, value);
}

void PropertyEditor::cellEdited(int row, int column)
{
    if (m_filling || column != 1 || row >= m_rows.size())
        return;
    const Row& target = m_rows[row];
    const QTableWidgetItem* cell = item(row, 1);
    switch (target.type) {
    case PropertyType::Bool:
        // A Bool cell reaches here when its check box is toggled, and is sent as a bool.
        Q_EMIT propertyChanged(target.key, cell->checkState() == Qt::Checked);
        break;
    case PropertyType::Number: {
        bool ok = false;
        // Text that is not a number, e.g. "abc", emits nothing.
        const double value = cell->text().trimmed().toDouble(&ok);
        if (ok)
            Q_EMIT propertyChanged(target.key, value);
        else
            fill(m_rows); // back to the value it had
        break;
    }
    case PropertyType::Integer: {
        bool ok = false;
        const int value = cell->text().trimmed().toInt(&ok);
        if (ok)
            Q_EMIT propertyChanged(target.key, value);
        else
            fill(m_rows);
        break;
    }
    default:
        // Any other type sends the cell text as typed.
        Q_EMIT propertyChanged(target.key, cell->text());
    }
}

void PropertyEditor::editMemo(int row)
{
    bool ok = false;
    const QString text = QInputDialog::getMultiLineText(this, m_rows[row].caption, m_rows[row].caption,
                                                        m_rows[row].value.toString(), &ok);
    // A cancelled dialog changes nothing.
    if (ok)
        Q_EMIT propertyChanged(m_rows[row].key, text);
}
