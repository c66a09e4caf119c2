/*
 * Describes the two records windows, borrowings and attachments, as RecordListKind values and
 * turns a window's filter into its select statement. Every statement starts with the archive
 * columns from t_Files as c and joins the kind's own table on F_mainID. The query types and
 * value-list types are picked by position in the filter and name the columns that the conditions
 * use. The two kinds are function-local statics, built once on first call.
 */
#include "borrowing/RecordLists.h"

#include "admin/Session.h"
#include "db/DesignedColumns.h"
#include "db/SqlText.h"

namespace {

// The archive's columns, first in both windows.
const QVector<GridColumn> kArchiveColumns = designedColumns({
    {"F_code", u"档案编号", 90, false},     {"F_name", u"档案名称", 140, false},  {"F_DAtype", u"档案分类", 140, false},
    {"F_GDdate", u"归档日期", 80, true},    {"F_DAnum", u"档案份数", 60, false},  {"F_JCnum", u"借出", 50, false},
    {"F_BMjibie", u"保密级别", 70, false},  {"F_CFaddress", u"存放地点", 100, false}, {"F_GDdept", u"归档部门", 80, false},
    {"F_GDemp", u"归档人", 70, false},
});

// Appended after kArchiveColumns to form the borrowing window's designed columns.
const QVector<GridColumn> kBorrowingColumns = designedColumns({
    {"F_JYdate", u"借阅日期", 80, true},  {"F_JYdept", u"借阅部门", 80, false}, {"F_JYemp", u"借阅人", 70, false},
    {"F_GHqiXian", u"归还期限", 80, true}, {"F_GHdate", u"归还日期", 80, true},  {"F_memo1", u"备注", 160, false},
    {"F_PZemp", u"批准人", 70, false},    {"F_editDate", u"录入日期", 80, false},
});

const QVector<GridColumn> kAttachmentColumns = designedColumns({
    {"F_filePos", u"文档位置", 160, false}, {"F_fileName", u"文件名称", 120, false}, {"F_fileExt", u"文件类型", 60, false},
    {"F_memo1", u"备注", 160, false},       {"F_empName", u"经手人", 70, false},     {"F_editDate", u"录入日期", 80, true},
});

const QString kArchiveSelect = QStringLiteral(
    "select c.F_mainID,c.F_code,c.F_name,c.F_DAtype,c.F_GDdate,c.F_DAnum, c.F_JCnum,c.F_BMjibie,c.F_CFaddress,"
    "c.F_GDdept,c.F_GDemp, ");

// The value-list types the archive offers in both windows.
QVector<RecordListType> archiveListTypes()
{
    // Each entry gives caption, t_code type and filtered column, in RecordListType's order; the
    // borrowing window reuses gddept and empname for its own columns.
    return {{QStringLiteral("存放地点"), QStringLiteral("cfaddress"), QStringLiteral("c.F_CFaddress")},
            {QStringLiteral("保密级别"), QStringLiteral("bmjibie"), QStringLiteral("c.F_BMjibie")},
            {QStringLiteral("归档部门"), QStringLiteral("gddept"), QStringLiteral("c.F_GDdept")},
            {QStringLiteral("归 档 人"), QStringLiteral("empname"), QStringLiteral("c.F_GDemp")}};
}

}

QString RecordListType::statement() const
{
    // Blank names are left out, and the order follows t_code's F_ID. The type is quoted into the
    // text through SqlText, not bound.
    return QStringLiteral("select F_name from t_code where (F_name <> '') and F_type = ") + SqlText::quoted(codedList)
        + QStringLiteral(" order by F_ID");
}

RecordListKind::RecordListKind(QString table, QString alias, QString columns, QVector<QueryType> queryTypes,
                               QVector<RecordListType> listTypes, QVector<GridColumn> designedColumns)
    : m_table(std::move(table)),
      m_alias(std::move(alias)),
      m_columns(std::move(columns)),
      m_queryTypes(std::move(queryTypes)),
      m_listTypes(std::move(listTypes)),
      m_designed(std::move(designedColumns))
{
}

QStringList RecordListKind::queryCaptions() const
{
    QStringList captions;
    for (const QueryType& type : m_queryTypes)
        captions << type.caption;
    return captions;
}

QString RecordListKind::statement(const RecordListFilter& filter, const Session& session) const
{
    // The alias-qualified entry-date column serves both the date bounds and the final ordering.
    const QString editDate = m_alias + QStringLiteral(".F_editdate");
    // "(1=1)" lets every later condition begin with "and", whichever conditions follow.
    QString text = kArchiveSelect + m_columns + QStringLiteral(" FROM ") + m_table + QStringLiteral(" as ") + m_alias
        + QStringLiteral(" Left join t_Files as c on ") + m_alias + QStringLiteral(".F_mainID = c.F_mainID where (1=1) ");
    text += session.departmentFragment(QStringLiteral("c."));
    if (filter.from)
        text += QStringLiteral("and ") + editDate + QStringLiteral(" >= #") + filter.from->toString(Qt::ISODate) + QStringLiteral("# ");
    // Up to and including that day, whatever time of it an entry carries.
    if (filter.to)
        text += QStringLiteral("and ") + editDate + QStringLiteral(" < #") + filter.to->addDays(1).toString(Qt::ISODate)
            + QStringLiteral("# ");
    // A query type outside 0 to size-1, such as the -1 default, adds no condition. The typed
    // content is trimmed before it becomes a contains pattern.
    if (filter.queryType >= 0 && filter.queryType < m_queryTypes.size())
        text += QStringLiteral("and ") + m_queryTypes[filter.queryType].column + QStringLiteral(" like ")
            + SqlText::containsPattern(filter.content.trimmed()) + SqlText::likeEscape() + QLatin1Char(' ');
    // A value narrows the rows only when one is chosen and the list type is in range; a position
    // past the end is ignored.
    if (filter.value && filter.listType >= 0 && filter.listType < m_listTypes.size())
        text += QStringLiteral("and ") + m_listTypes[filter.listType].column + QStringLiteral(" = ")
            + SqlText::quoted(*filter.value) + QLatin1Char(' ');
    // Entries come back oldest entry date first.
    return text + QStringLiteral("order by ") + editDate + QLatin1Char(' ');
}

namespace RecordLists {

const RecordListKind& borrowings()
{
    // Query types search the archive's code and name or the borrowing's remarks. List types are
    // the archive's four plus the borrowing's department, borrower and approver.
    static const RecordListKind kind(
        QStringLiteral("t_JYrec"), QStringLiteral("jy"),
        QStringLiteral("jy.F_ID,jy.F_JYdate,jy.F_JYdept,jy.F_JYemp,jy.F_GHqiXian,jy.F_GHdate, jy.F_memo1,jy.F_PZemp,"
                       "jy.F_editDate"),
        {{QStringLiteral("档案编号"), QStringLiteral("c.F_code")},
         {QStringLiteral("档案名称"), QStringLiteral("c.F_name")},
         {QStringLiteral("备    注"), QStringLiteral("jy.F_memo1")}},
        archiveListTypes()
            << RecordListType{QStringLiteral("借阅部门"), QStringLiteral("gddept"), QStringLiteral("jy.F_JYdept")}
            << RecordListType{QStringLiteral("借 阅 人"), QStringLiteral("empname"), QStringLiteral("jy.F_JYemp")}
            << RecordListType{QStringLiteral("批 准 人"), QStringLiteral("empname"), QStringLiteral("jy.F_PZemp")},
        kArchiveColumns + kBorrowingColumns);
    return kind;
}

const RecordListKind& attachments()
{
    // Same archive columns and the same four archive list types, plus F_empName as a fifth list
    // type and five query types.
    static const RecordListKind kind(
        QStringLiteral("t_FJrec"), QStringLiteral("fj"),
        QStringLiteral("fj.F_ID,fj.F_filePos,fj.F_fileName,fj.F_fileExt, fj.F_memo1,fj.F_empName, fj.F_editDate"),
        {{QStringLiteral("档案编号"), QStringLiteral("c.F_code")},
         {QStringLiteral("档案名称"), QStringLiteral("c.F_name")},
         {QStringLiteral("文件名称"), QStringLiteral("fj.F_fileName")},
         {QStringLiteral("文件类型"), QStringLiteral("fj.F_fileExt")},
         {QStringLiteral("备    注"), QStringLiteral("fj.F_memo1")}},
        archiveListTypes()
            << RecordListType{QStringLiteral("经 手 人"), QStringLiteral("empname"), QStringLiteral("fj.F_empName")},
        kArchiveColumns + kAttachmentColumns);
    return kind;
}

}
