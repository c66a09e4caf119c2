/*
 * Builds the picker's statement and, alongside it, the same filter as F_ID sets, and turns a
 * chosen row into a PickedArchive. statement and sets read the same trimmed texts and the same
 * item, so a change to one must be made in the other.
 */
#include "archive/ArchivePicker.h"

#include "archive/ArchiveFilterSets.h"
#include "db/DesignedColumns.h"
#include "db/DateText.h"
#include "db/RowSet.h"
#include "db/SqlText.h"

namespace {

QString containsFragment(const QString& column, const QString& typed)
{
    // Only the trimmed text counts, and a box holding only blanks adds no condition.
    const QString value = typed.trimmed();
    if (value.isEmpty())
        return {};
    return QStringLiteral("and ") + column + QStringLiteral(" Like ") + SqlText::containsPattern(value) + SqlText::likeEscape()
        + QLatin1Char(' ');
}

}

PickedArchive PickedArchive::ofRow(const RowSet& rows, int row)
{
    const auto text = [&](const char* field) { return rows.value(row, QLatin1String(field)).toString(); };
    // Counts are read as doubles and rounded, so a stored 2.6 becomes 3.
    const auto number = [&](const char* field) { return qRound64(rows.value(row, QLatin1String(field)).toDouble()); };
    PickedArchive archive;
    // An empty value converts to 0 here, not to the struct's default of -1.
    archive.groupKey = rows.value(row, QStringLiteral("F_mainID")).toLongLong();
    archive.code = text("F_code");
    archive.name = text("F_name");
    archive.classification = text("F_DAtype");
    archive.filingDate = DateText::shown(text("F_GDdate"));
    archive.copies = number("F_DAnum");
    archive.lent = number("F_JCnum");
    archive.securityLevel = text("F_BMjibie");
    archive.storagePlace = text("F_CFaddress");
    archive.department = text("F_GDdept");
    archive.filedBy = text("F_GDemp");
    return archive;
}

namespace ArchivePicker {

QString statement(const ArchivePickFilter& filter)
{
    QString text = QStringLiteral("select * from t_Files where (1=1) ") + containsFragment(QStringLiteral("F_name"), filter.name)
        + containsFragment(QStringLiteral("F_code"), filter.code) + containsFragment(QStringLiteral("F_memo1"), filter.content);
    // The left list's choice goes through the same whitelisted item fragment as the archive list.
    // No department restriction is added.
    if (filter.item)
        text += ArchiveFilterSets::itemFragment(ItemTypes::column(filter.itemType), *filter.item);
    // Each fragment ends with a blank, so the order clause follows cleanly.
    return text + QStringLiteral("order by f_code");
}

ArchiveSets sets(const ArchivePickFilter& filter)
{
    ArchiveSets sets;
    // Pairs each text box with its column, in the same order the statement uses.
    const std::pair<ArchiveTextColumn, const QString*> searches[] = {
        {ArchiveTextColumn::Name, &filter.name}, {ArchiveTextColumn::Code, &filter.code}, {ArchiveTextColumn::Remarks, &filter.content}};
    for (const auto& [column, typed] : searches) {
        // This trims just as containsFragment does, so a box of blanks adds no search to either.
        if (!typed->trimmed().isEmpty())
            sets.searches.emplace_back(column, typed->trimmed());
    }
    if (filter.item) {
        sets.itemColumn = ItemTypes::column(filter.itemType);
        sets.itemText = *filter.item;
    }
    return sets;
}

QVector<GridColumn> columns()
{
    // Each entry gives a t_Files field, its caption and a width.
    return designedColumns({
        {"F_DAtype", u"档案分类", 140},  {"F_code", u"档案编号", 90},     {"F_name", u"档案名称", 140},
        {"F_GDdate", u"归档日期", 80},   {"F_DAnum", u"档案份数", 60},    {"F_JCnum", u"借出", 50},
        {"F_DZpath", u"文件路径", 160},  {"F_DZdx", u"档案大小", 70},     {"F_BMjibie", u"保密级别", 70},
        {"F_CFaddress", u"存放地点", 100}, {"F_GDdept", u"归档部门", 80}, {"F_GDemp", u"归档人", 70},
        {"F_memo1", u"备注", 160},       {"F_ZF1", u"字符项一", 80},      {"F_ZF2", u"字符项二", 80},
        {"F_ZF3", u"字符项三", 80},      {"F_ZF4", u"字符项四", 80},      {"F_ZF5", u"字符项五", 80},
        {"F_SZ1", u"数值项一", 80},      {"F_SZ2", u"数值项二", 80},      {"F_SZ3", u"数值项三", 80},
        {"F_RQ1", u"日期项一", 80},      {"F_RQ2", u"日期项二", 80},      {"F_RQ3", u"日期项三", 80},
    });
}

}
