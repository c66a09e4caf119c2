/*
 * Builds the SQL text of the operator's filter on t_Files and answers the item-type lookups from a
 * fixed table. build puts the session's department fragment and the search, class and item
 * fragments after "(1=1)". Each fragment is empty when its filter does not apply.
 */
#include "main/ArchiveListStatement.h"

#include "admin/Session.h"
#include "archive/ArchiveFilterSets.h"
#include "db/SqlText.h"

namespace {

struct ItemTypeRow {
    const char16_t* caption;
    const char* codedList;
    const char* column;
};

// rowOf indexes this table by the ItemType value, so the rows must stay in the enum's order.
constexpr ItemTypeRow kItemTypes[ItemTypes::kCount] = {
    {u"存放地点", "cfaddress", "F_CFaddress"},
    {u"保密级别", "bmjibie", "F_BMjibie"},
    {u"归档部门", "gddept", "F_GDdept"},
    {u"归 档 人", "empname", "F_GDemp"},
};

const ItemTypeRow& rowOf(ItemType type)
{
    return kItemTypes[static_cast<int>(type)];
}

QString searchColumn(SearchField field)
{
    switch (field) {
    case SearchField::Code: return QStringLiteral("f_code");
    case SearchField::Name: return QStringLiteral("f_name");
    case SearchField::Remarks: return QStringLiteral("F_memo1");
    case SearchField::None: break;
    }
    return {};
}

// Example: a name search produces "and f_name like <pattern><escape> ". The value is trimmed just
// as ArchiveSets trims it, so the statement and the sets admit the same archives.
QString searchFragment(const ArchiveListFilter& filter)
{
    const QString column = searchColumn(filter.searchField);
    if (column.isEmpty())
        return {};
    return QStringLiteral("and ") + column + QStringLiteral(" like ") + SqlText::containsPattern(filter.searchValue.trimmed())
        + SqlText::likeEscape() + QLatin1Char(' ');
}

// The class itself and the classes below it, never a sibling whose path
// merely begins with the same text.
QString classFragment(const QString& path)
{
    return path.isEmpty() ? QString() : ArchiveFilterSets::classFragment(path);
}

QString itemFragment(const ArchiveListFilter& filter)
{
    return filter.hasItem ? ArchiveFilterSets::itemFragment(ItemTypes::column(filter.itemType), filter.itemText) : QString();
}

}

namespace ItemTypes {

QString caption(ItemType type)
{
    return QString::fromUtf16(rowOf(type).caption);
}

QString codedList(ItemType type)
{
    return QString::fromLatin1(rowOf(type).codedList);
}

QString column(ItemType type)
{
    return QString::fromLatin1(rowOf(type).column);
}

// Lists the non-blank names of the type's coded list in F_ID order.
QString listStatement(ItemType type)
{
    return QStringLiteral("select F_name from t_code where (F_name <> '') and F_type = '") + codedList(type)
        + QStringLiteral("' order by F_ID");
}

}

namespace ArchiveListStatement {

QString build(const ArchiveListFilter& filter, const Session& session)
{
    // "(1=1)" lets every fragment begin with "and". With no filter and no restriction, this is
    // just "select * from t_Files where (1=1)  order by F_code".
    return QStringLiteral("select * from t_Files where (1=1) ") + session.departmentFragment() + searchFragment(filter)
        + classFragment(filter.classPath) + itemFragment(filter) + QStringLiteral(" order by F_code");
}

}
