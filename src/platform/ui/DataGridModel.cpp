/*
 * Presents a RowSet as a Qt table: rows are its records, and columns are GridColumns bound by
 * field name to field indices in m_fieldOf. Until setColumns is called, reload rebuilds the
 * columns from the data set's fields whenever their names differ. After that call, the given
 * columns are kept and only rebound. Footer texts are made into m_footerTexts when columns or data
 * change and are announced with footerChanged. Cell text is formatted only when the view asks for
 * it. Edits go to DataSet::setValue, and the data set reports them back through valueChanged.
 */
#include "platform/ui/DataGridModel.h"

#include "db/DataSet.h"
#include "db/DateText.h"
#include "db/DisplayFormat.h"

namespace {

// Matches by position and exact name, so the same names in another order count as different
// fields.
bool sameFields(const QVector<GridColumn>& columns, const QVector<Field>& fields)
{
    if (columns.size() != fields.size())
        return false;
    for (int i = 0; i < fields.size(); ++i) {
        if (columns[i].fieldName != fields[i].name)
            return false;
    }
    return true;
}

QString sumText(double sum, const QString& format)
{
    // A blank format gives up to 15 significant digits. For example, a sum of 1234.5 shows as
    // "1234.5".
    return format.trimmed().isEmpty() ? QString::number(sum, 'g', 15) : DisplayFormat::number(sum, format);
}

}

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataGridModel::setDataSet(RowSet* dataSet)
{
    m_dataSet = dataSet;
    reload();
}

void DataGridModel::setColumns(const QVector<GridColumn>& columns)
{
    beginResetModel();
    // Nothing in this class sets this back, so later reloads never replace the given columns.
    m_designed = true;
    m_columns = columns;
    bindFields();
    makeFooterTexts();
    endResetModel();
    Q_EMIT columnsReplaced();
    Q_EMIT footerChanged();
}

void DataGridModel::setColumn(int index, const GridColumn& column)
{
    // The index is not checked. The number of columns stays the same, so no model reset is needed.
    m_columns[index] = column;
    bindFields();
    makeFooterTexts();
    Q_EMIT headerDataChanged(Qt::Horizontal, index, index);
    // Only emitted when there are rows, since index(-1, …) would be invalid.
    if (rowCount() > 0)
        Q_EMIT dataChanged(this->index(0, index), this->index(rowCount() - 1, index));
    Q_EMIT footerChanged();
}

void DataGridModel::setColumnTitle(int index, const QString& title)
{
    m_columns[index].title = title;
    Q_EMIT headerDataChanged(Qt::Horizontal, index, index);
}

void DataGridModel::reload()
{
    beginResetModel();
    // A reload with the same field names keeps the existing columns, together with the widths and
    // visibility the view stored in them.
    const bool replaced = columnsFollowFields() && m_dataSet && !sameFields(m_columns, m_dataSet->fields());
    if (replaced)
        takeColumnsFromFields();
    bindFields();
    makeFooterTexts();
    endResetModel();
    if (replaced)
        Q_EMIT columnsReplaced();
    Q_EMIT footerChanged();
}

void DataGridModel::valueChanged(int row, int field)
{
    bool sums = false;
    for (int column = 0; column < m_columns.size(); ++column) {
        // Several columns may show the same field; each one's cell is refreshed.
        if (m_fieldOf[column] != field)
            continue;
        Q_EMIT dataChanged(index(row, column), index(row, column));
        sums = sums || m_columns[column].footerType == FooterType::Sum;
    }
    // Only sum footers depend on values, so fixed-text footers alone do not trigger a rebuild.
    if (sums) {
        makeFooterTexts();
        Q_EMIT footerChanged();
    }
}

void DataGridModel::sumsChanged()
{
    makeFooterTexts();
    Q_EMIT footerChanged();
}

void DataGridModel::takeColumnsFromFields()
{
    m_columns.clear();
    for (const Field& field : m_dataSet->fields()) {
        GridColumn column;
        column.fieldName = field.name;
        column.title = field.name;
        m_columns << column;
    }
}

void DataGridModel::bindFields()
{
    m_fieldOf.resize(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        m_fieldOf[i] = m_dataSet ? m_dataSet->fieldIndex(m_columns[i].fieldName) : -1;
}

void DataGridModel::makeFooterTexts()
{
    QStringList texts;
    for (int i = 0; i < m_columns.size(); ++i)
        texts << footerTextOf(i);
    m_footerTexts = texts;
}

QString DataGridModel::footerTextOf(int column) const
{
    const GridColumn& c = m_columns[column];
    switch (c.footerType) {
    case FooterType::Text:
        return c.footerText;
    case FooterType::Sum: {
        // An unbound column, or a sum the data set does not give, shows an empty footer.
        const std::optional<double> total = m_fieldOf[column] < 0 ? std::nullopt : m_dataSet->sum(m_fieldOf[column]);
        return total ? sumText(*total, c.displayFormat) : QString();
    }
    default:
        return {};
    }
}

QString DataGridModel::cellText(int row, int column) const
{
    const int field = m_fieldOf.value(column, -1);
    // Unbound columns and rows outside the data set show nothing.
    if (field < 0 || row < 0 || row >= m_dataSet->recordCount())
        return {};
    const GridColumn& c = m_columns[column];
    QString text = m_dataSet->text(row, field);
    // The empty-date rule runs before formatting, so a date it shows as empty is returned
    // unformatted below.
    if (c.emptyDateRule)
        text = DateText::shown(text);
    if (text.isEmpty() || c.displayFormat.trimmed().isEmpty())
        return text;
    // As the fields of the data set do: numbers and dates take the format, texts are shown as stored.
    switch (m_dataSet->field(field).type) {
    case FieldType::Integer:
    case FieldType::Real:
        // Numbers are formatted from the real value, not from the stored text.
        return DisplayFormat::number(m_dataSet->realValue(row, field), c.displayFormat);
    case FieldType::DateTime: {
        const QDateTime moment = DateText::toDateTime(text);
        // Date text that does not parse is shown as stored.
        return moment.isValid() ? DisplayFormat::dateTime(moment, c.displayFormat) : text;
    }
    default:
        return text;
    }
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_dataSet ? 0 : m_dataSet->recordCount();
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::EditRole: {
        // The editor starts from the raw stored text, not from the formatted one.
        const int field = m_fieldOf.value(index.column(), -1);
        return field < 0 ? QVariant() : QVariant(m_dataSet->text(index.row(), field));
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_columns[index.column()].alignment | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        // With no callback or an invalid colour, the view's default is kept.
        const QColor color = m_rowColor ? m_rowColor(index.row()) : QColor();
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor color = m_rowBackground ? m_rowBackground(index.row()) : QColor();
        return color.isValid() ? QVariant(color) : QVariant();
    }
    default:
        return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    // Titles are always centred, whatever alignment the column's cells use.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only rows held in memory take edits.
    if (m_editable && !m_columns[index.column()].readOnly && m_fieldOf[index.column()] >= 0
        && qobject_cast<DataSet*>(m_dataSet))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Uses flags(), so the same rules decide what the view offers for editing and what is written.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The data set reports the change back through valueChanged().
    static_cast<DataSet*>(m_dataSet)->setValue(index.row(), m_fieldOf[index.column()], value);
    return true;
}
