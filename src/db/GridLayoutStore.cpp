/*
 * Reads and writes grid column layouts in cfg_Grid as plain GridColumn lists, with no grid
 * involved. load turns the layout's rows, in F_Order order, into columns and takes each column's
 * empty-date rule from the designed list passed in. save writes a list back into the existing
 * rows, and each column's index becomes its order. addDesignedRows seeds a layout that has no
 * rows, so that save has rows to update. customTitle and withCustomTitles rename the custom items'
 * columns from the session's system values.
 */
#include "db/GridLayoutStore.h"

#include "admin/Session.h"
#include "db/DataModule.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/SqlText.h"
#include "platform/Messages.h"

#include <QStringList>

namespace GridLayoutStore {

namespace {

using DataMessages::kOperationFailed;

// load refuses rows that lack any of these columns instead of reading fields that are not there.
const QStringList kLayoutFields = {
    QStringLiteral("F_FieldName"), QStringLiteral("F_Caption"), QStringLiteral("F_Width"),
    QStringLiteral("F_Visible"), QStringLiteral("F_ReadOnly"), QStringLiteral("F_DisplayFormat"),
    QStringLiteral("F_FooterValue"), QStringLiteral("F_FooterType"), QStringLiteral("F_Alignment"),
};

bool hasLayoutFields(const DataSet& rows)
{
    for (const QString& field : kLayoutFields) {
        if (rows.fieldIndex(field) < 0)
            return false;
    }
    return true;
}

// A yes/no value as the engines store it: a number (true when not 0) or a text.
bool flagValue(const DataSet& rows, int row, const QString& fieldName)
{
    const int column = rows.fieldIndex(fieldName);
    if (rows.isNull(row, column))
        return false;
    // Null is false; a nonzero number, or the text "true" in any case, is true.
    return rows.realValue(row, column) != 0 || rows.text(row, column).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

FooterType footerTypeOf(qint64 stored)
{
    // Codes 1 and 2 select text and sum; anything else, 0 included, gives no footer.
    switch (stored) {
    case 1:
        return FooterType::Text;
    case 2:
        return FooterType::Sum;
    default:
        return FooterType::None;
    }
}

Qt::Alignment alignmentOf(qint64 stored)
{
    // 1 is centred, 2 is right, and any other code is left.
    switch (stored) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

int storedAlignment(Qt::Alignment alignment)
{
    // This is the inverse of alignmentOf. Centred is checked first, so a centred alignment gives 1
    // whatever other flags it has, and plain left gives 0.
    if (alignment & Qt::AlignHCenter)
        return 1;
    return (alignment & Qt::AlignRight) ? 2 : 0;
}

int storedFooterType(FooterType type)
{
    return static_cast<int>(type);
}

GridColumn columnOf(const DataSet& rows, int row, const QVector<GridColumn>& designed)
{
    auto text = [&](const char* field) { return rows.value(row, QLatin1String(field)).toString(); };
    auto number = [&](const char* field) { return rows.value(row, QLatin1String(field)).toLongLong(); };
    GridColumn column;
    column.fieldName = text("F_FieldName");
    column.title = text("F_Caption");
    // A null width keeps GridColumn's default of 80.
    if (!rows.value(row, QLatin1String("F_Width")).isNull())
        column.width = static_cast<int>(number("F_Width"));
    column.visible = flagValue(rows, row, QStringLiteral("F_Visible"));
    column.readOnly = flagValue(rows, row, QStringLiteral("F_ReadOnly"));
    column.displayFormat = text("F_DisplayFormat");
    column.footerText = text("F_FooterValue");
    column.footerType = footerTypeOf(number("F_FooterType"));
    column.alignment = alignmentOf(number("F_Alignment"));
    // The empty-date rule belongs to the grid's design, not to the layout.
    for (const GridColumn& design : designed) {
        if (design.fieldName.compare(column.fieldName, Qt::CaseInsensitive) == 0) {
            column.emptyDateRule = design.emptyDateRule;
            break;
        }
    }
    return column;
}

QString saveStatement(const GridColumn& column, int position, const QString& name)
{
    // Only the row of the lowercased layout name and this field is updated. A column with no
    // stored row matches nothing and is not written, which addDesignedRows guards against.
    return QStringLiteral("update cfg_grid set F_caption = ") + SqlText::quoted(column.title)
        + QStringLiteral(",F_width = ") + QString::number(column.width)
        + QStringLiteral(",F_readonly = ") + QString::number(column.readOnly ? 1 : 0)
        + QStringLiteral(",F_visible = ") + QString::number(column.visible ? 1 : 0)
        + QStringLiteral(",F_order = ") + QString::number(position)
        + QStringLiteral(",F_alignMent = ") + QString::number(storedAlignment(column.alignment))
        + QStringLiteral(",F_displayFormat = ") + SqlText::quoted(column.displayFormat)
        + QStringLiteral(",F_footerValue = ") + SqlText::quoted(column.footerText)
        + QStringLiteral(",F_footerType = ") + QString::number(storedFooterType(column.footerType))
        + QStringLiteral(" where (F_name = ") + SqlText::quoted(name.toLower())
        + QStringLiteral(" and F_fieldname = ") + SqlText::quoted(column.fieldName) + QStringLiteral(") ");
}

}

std::optional<QVector<GridColumn>> load(const QString& name, const QVector<GridColumn>& designed)
{
    DataSet rows;
    try {
        dmData->connection().load(QStringLiteral("Select * from cfg_Grid Where (F_name = ") + SqlText::quoted(name)
                                      + QStringLiteral(" and F_fieldname <> '') order by F_Order"),
                                  rows);
    } catch (const DbError& error) {
        // A failing query returns nothing, just like a layout without rows, so the result alone
        // cannot tell the two apart.
        DataMessages::report(error, kOperationFailed);
        return std::nullopt;
    }
    if (rows.isEmpty())
        return std::nullopt;
    if (!hasLayoutFields(rows)) {
        ShowMess(kOperationFailed, MessFailure);
        return std::nullopt;
    }
    QVector<GridColumn> columns;
    for (int row = 0; row < rows.recordCount(); ++row)
        columns << columnOf(rows, row, designed);
    return columns;
}

void save(const QVector<GridColumn>& columns, const QString& name)
{
    Connection& connection = dmData->connection();
    try {
        Transaction transaction(connection);
        // Column i is stored with F_order i. A DbError from any update skips the commit and is
        // reported once.
        for (int i = 0; i < columns.size(); ++i)
            connection.execute(saveStatement(columns[i], i, name));
        transaction.commit();
    } catch (const DbError& error) {
        DataMessages::report(error, kOperationFailed);
    }
}

void addDesignedRows(Connection& connection, const QString& name, const QVector<GridColumn>& designed)
{
    const Params layout{{QStringLiteral("name"), name}};
    // Any existing row under the name leaves the layout untouched, so the designed rows are
    // inserted only once.
    if (connection.scalar(QStringLiteral("select count(*) from cfg_Grid where F_name = :name"), layout).toLongLong() > 0)
        return;
    // Each inserted row is visible and read-only, with no format, footer or alignment, and its
    // order is the designed position; the third designed column gets F_Order 2.
    for (int order = 0; order < designed.size(); ++order) {
        const GridColumn& column = designed[order];
        connection.execute(
            QStringLiteral("insert into cfg_Grid(F_name,F_FieldName,F_Caption,F_Width,F_Visible,F_ReadOnly,"
                           "F_DisplayFormat,F_FooterValue,F_FooterType,F_Alignment,F_Order) "
                           "values(:name,:field,:caption,:width,1,1,'','',0,0,:position)"),
            {{QStringLiteral("name"), name},
             {QStringLiteral("field"), column.fieldName},
             {QStringLiteral("caption"), column.title},
             {QStringLiteral("width"), column.width},
             {QStringLiteral("position"), order}});
    }
}

std::optional<QString> customTitle(const QString& fieldName)
{
    // The eleven items in order. Item i, counted from 0, is named by system value i + 1, so "sz2"
    // is named by value 7.
    static const char* const kItems[] = {"zf1", "zf2", "zf3", "zf4", "zf5", "sz1", "sz2", "sz3", "rq1", "rq2", "rq3"};
    const QString field = fieldName.toLower();
    for (int item = 0; item < 11; ++item) {
        // The match is a substring test on the lowercased name, taken in item order: "F_ZF1"
        // matches zf1 and gets system value 1.
        if (field.contains(QLatin1String(kItems[item])))
            return Session::current().systemValue(item + 1);
    }
    return std::nullopt;
}

QVector<GridColumn> withCustomTitles(QVector<GridColumn> columns)
{
    for (GridColumn& column : columns) {
        // Columns of other fields keep their titles; the list is taken by value and returned with
        // the changes.
        if (const auto title = customTitle(column.fieldName))
            column.title = *title;
    }
    return columns;
}

}
