/*
 * Builds the three detail query designs once each, on first use, and turns the operator's entries
 * into a statement. Every design starts from the same archive columns, criteria and grid columns
 * and adds those of its own record table, which is left-joined to t_Files as "c". statement()
 * reads design and values side by side by index, so the values must come in the design's order.
 */
#include "stats/DetailQuery.h"

#include "admin/Session.h"
#include "db/SqlText.h"

namespace {

using Box = CriterionBox;
using Match = CriterionMatch;

// Ends with ", " so that each design's head can append its own record columns straight after it.
const QString kArchiveColumns = QStringLiteral(
    "select c.F_mainID,c.F_code,c.F_name,c.F_DAtype,c.F_GDdate,c.F_DAnum, c.F_JCnum,c.F_BMjibie,c.F_CFaddress,c.F_GDdept,c.F_GDemp, ");

// A grid column in compact constant form; the title is a UTF-16 literal that becomes the column
// heading.
struct ColumnRow {
    const char* field;
    const char16_t* title;
    int width;
    bool emptyDateRule;
};

// The ten archive columns always come first, then the design's own, and this order is the grid's
// column order.
QVector<GridColumn> columnsOf(std::initializer_list<ColumnRow> detailColumns)
{
    static constexpr ColumnRow kArchive[] = {
        {"F_code", u"档案编号", 90, false},   {"F_name", u"档案名称", 150, false}, {"F_DAtype", u"档案分类", 120, false},
        {"F_GDdate", u"归档日期", 80, true},  {"F_DAnum", u"档案份数", 60, false}, {"F_JCnum", u"借出", 50, false},
        {"F_BMjibie", u"保密级别", 70, false}, {"F_CFaddress", u"存放地点", 90, false}, {"F_GDdept", u"归档部门", 80, false},
        {"F_GDemp", u"归档人", 70, false},
    };
    QVector<GridColumn> columns;
    const auto add = [&columns](const ColumnRow& row) {
        GridColumn column;
        column.fieldName = QString::fromLatin1(row.field);
        column.title = QString::fromUtf16(row.title);
        column.width = row.width;
        column.emptyDateRule = row.emptyDateRule;
        columns << column;
    };
    for (const ColumnRow& row : kArchive)
        add(row);
    for (const ColumnRow& row : detailColumns)
        add(row);
    return columns;
}

// The archive criteria every window begins with, up to "归 档 人".
QVector<DetailCriterion> archiveCriteria()
{
    // Each entry gives object name, label, statement lead, match, box kind, coded list and
    // criteria row. The leads start with "and" because the head already ends with "Where (1=1) ".
    // These criteria fill rows 0 to 2, and each design adds more on rows 2 and 3.
    return {
        {"edtCode", "档案编号：", "And c.F_code Like ", Match::Contains, Box::Text, {}, 0},
        {"edtName", "档案名称：", "And c.F_name Like ", Match::Contains, Box::Text, {}, 0},
        {"edtType", "档案分类：", "and c.F_DAtype like ", Match::StartsWith, Box::Class, {}, 1},
        {"cbLevel", "保密级别：", "and c.F_BMjibie Like ", Match::StartsWith, Box::CodedList, "bmjibie", 1},
        {"cbPlace", "存放地点：", "and c.F_CFaddress like ", Match::StartsWith, Box::CodedList, "cfaddress", 1},
        {"cbDept", "归档部门：", "and c.F_GDdept Like ", Match::Contains, Box::Department, {}, 1},
        {"cbFiledBy", "归 档 人：", "and c.F_GDemp Like ", Match::StartsWith, Box::CodedList, "empname", 2},
    };
}

// The borrowing records, keyed by jy.F_ID. Because the join is a left join, a record whose archive
// is missing still appears, with empty archive columns. periodPair keeps its default of 0, so
// reports print the borrowing-date period.
DetailQueryDesign borrowingDesign()
{
    DetailQueryDesign design;
    design.objectName = QStringLiteral("frmDAJYdetailTJ");
    design.caption = QStringLiteral("档案借阅查询统计表");
    design.keyExpression = QStringLiteral("jy.F_ID");
    design.head = kArchiveColumns
        + QStringLiteral("jy.F_ID,jy.F_JYdate,jy.F_JYdept,jy.F_JYemp,jy.F_GHqiXian,jy.F_GHdate, jy.F_memo1,jy.F_PZemp,jy.F_editDate "
                         "FROM t_JYrec as jy Left join t_Files as c on jy.F_mainID = c.F_mainID Where (1=1) ");
    design.datePairs = {{QStringLiteral("借阅日期："), QStringLiteral("jy.F_JYdate"), 0},
                        {QStringLiteral("归还期限："), QStringLiteral("jy.F_GHqiXian"), 2},
                        {QStringLiteral("归还日期："), QStringLiteral("jy.F_GHdate"), 3}};
    design.criteria = archiveCriteria();
    design.criteria += {
        {"cbBorrower", "借 阅 人：", "and jy.F_JYemp Like ", Match::StartsWith, Box::CodedList, "empname", 2},
        {"cbBorrowDept", "借阅部门：", "and jy.F_JYdept Like ", Match::StartsWith, Box::Department, {}, 2},
        {"cbApprover", "批 准 人：", "and jy.F_PZemp Like ", Match::StartsWith, Box::CodedList, "empname", 3},
        {"edtMemo", "备    注：", "and jy.F_memo1 Like ", Match::Contains, Box::Text, {}, 3},
    };
    design.columns = columnsOf({{"F_JYdate", u"借阅日期", 80, true},
                                {"F_JYdept", u"借阅部门", 80, false},
                                {"F_JYemp", u"借阅人", 70, false},
                                {"F_GHqiXian", u"归还期限", 80, true},
                                {"F_GHdate", u"归还日期", 80, true},
                                {"F_memo1", u"备注", 120, false},
                                {"F_PZemp", u"批准人", 70, false},
                                {"F_editDate", u"录入日期", 80, false}});
    design.templateName = QStringLiteral("frDAJYdetailTj");
    design.exportTitle = design.caption;
    design.layoutName = QStringLiteral("DAJYdetailTJ");
    return design;
}

// Attachment records. Their first date pair is the archive's filing date, so that is the period
// the reports print.
DetailQueryDesign attachmentDesign()
{
    DetailQueryDesign design;
    design.objectName = QStringLiteral("frmDAFJdetailTJ");
    design.caption = QStringLiteral("档案附件查询统计表");
    design.keyExpression = QStringLiteral("fj.F_ID");
    // The stored file content is not listed: it is read only when a file is opened.
    design.head = kArchiveColumns
        + QStringLiteral("fj.F_ID,fj.F_filePos,fj.F_fileName,fj.F_fileExt, fj.F_memo1,fj.F_empName, fj.F_editDate "
                         "FROM t_FJrec as fj Left join t_Files as c on fj.F_mainID = c.F_mainID Where (1=1) ");
    design.datePairs = {{QStringLiteral("归档日期："), QStringLiteral("c.F_GDdate"), 0},
                        {QStringLiteral("录入日期："), QStringLiteral("fj.F_editDate"), 3}};
    design.criteria = archiveCriteria();
    design.criteria += {
        {"edtFilePos", "文件位置：", "and fj.F_FilePos Like ", Match::Contains, Box::Text, {}, 2},
        {"edtFileName", "文件名称：", "and fj.F_FileName Like ", Match::Contains, Box::Text, {}, 2},
        {"edtFileExt", "文件类型：", "and fj.F_FileExt Like ", Match::Contains, Box::Text, {}, 2},
        {"cbHandler", "经 手 人：", "and fj.F_empName Like ", Match::StartsWith, Box::CodedList, "empname", 3},
        {"edtMemo", "备    注：", "and fj.F_memo1 Like ", Match::Contains, Box::Text, {}, 3},
    };
    design.columns = columnsOf({{"F_filePos", u"文档位置", 150, false},
                                {"F_fileName", u"文件名称", 120, false},
                                {"F_fileExt", u"文件类型", 60, false},
                                {"F_memo1", u"备注", 120, false},
                                {"F_empName", u"经手人", 70, false},
                                {"F_editDate", u"录入日期", 80, true}});
    design.templateName = QStringLiteral("frDAFJdetailTj");
    design.exportTitle = design.caption;
    design.layoutName = QStringLiteral("DAFJdetailTJ");
    return design;
}

// Reminder records. As with attachments, the first date pair, and so the printed period, is the
// archive's filing date.
DetailQueryDesign reminderDesign()
{
    DetailQueryDesign design;
    design.objectName = QStringLiteral("frmDATXdetailTJ");
    design.caption = QStringLiteral("档案提醒查询统计表");
    design.keyExpression = QStringLiteral("tx.F_ID");
    design.head = kArchiveColumns
        + QStringLiteral("tx.F_ID,tx.F_AwokeDate,tx.F_AwokeTime,tx.F_Caption, tx.F_memo1,tx.F_OperName,tx.F_editDate "
                         "FROM t_TXrec as tx Left join t_Files as c on tx.F_mainID = c.F_mainID Where (1=1) ");
    design.datePairs = {{QStringLiteral("归档日期："), QStringLiteral("c.F_GDdate"), 0},
                        {QStringLiteral("提醒日期："), QStringLiteral("tx.F_AwokeDate"), 3}};
    design.criteria = archiveCriteria();
    design.criteria += {
        {"cbAwokeTime", "提醒时间：", "and tx.F_AwokeTime Like ", Match::StartsWith, Box::CodedList, "awoketime", 2},
        {"cbCaption", "事务主题：", "and tx.F_caption Like ", Match::Contains, Box::CodedList, "txcaption", 2},
        {"edtMemo", "详细描述：", "and tx.F_memo1 Like ", Match::Contains, Box::Text, {}, 3},
    };
    design.columns = columnsOf({{"F_AwokeDate", u"提醒日期", 80, true},
                                {"F_AwokeTime", u"提醒时间", 70, false},
                                {"F_Caption", u"事务主题", 120, false},
                                {"F_memo1", u"详细描述", 150, false},
                                {"F_OperName", u"录入人员", 70, false},
                                {"F_editDate", u"录入日期", 80, true}});
    design.templateName = QStringLiteral("frDATXdetailTj");
    design.exportTitle = design.caption;
    design.layoutName = QStringLiteral("DATXdetailTJ");
    return design;
}

// An unticked bound adds nothing. A ticked one adds, for example, "and jy.F_JYdate >= #yyyy-MM-dd#
// ", and the trailing space keeps it apart from the next fragment.
QString dateFragment(const QString& column, const char* comparison, const std::optional<QDate>& date)
{
    if (!date)
        return {};
    return QStringLiteral("and ") + column + QLatin1String(comparison) + QLatin1Char('#')
        + date->toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("# ");
}

// Blank or whitespace-only text adds nothing. Otherwise the lead ends in "Like ", then comes the
// pattern built by SqlText (contains or starts-with), then SqlText's escape clause.
QString criterionFragment(const DetailCriterion& criterion, const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    const QString pattern =
        criterion.match == Match::Contains ? SqlText::containsPattern(text) : SqlText::startsWithPattern(text);
    return criterion.lead + pattern + SqlText::likeEscape() + QLatin1Char(' ');
}

}

namespace DetailQueryDesigns {

// Each design is a function-local static: it is built on the first call only, and later calls
// return the same object.
const DetailQueryDesign& borrowings()
{
    static const DetailQueryDesign design = borrowingDesign();
    return design;
}

const DetailQueryDesign& attachments()
{
    static const DetailQueryDesign design = attachmentDesign();
    return design;
}

const DetailQueryDesign& reminders()
{
    static const DetailQueryDesign design = reminderDesign();
    return design;
}

// Either loop stops at the shorter of design and values, so missing values just leave out their
// fragments. For a borrowing query with only the first "from" ticked and text in edtCode, the
// result is head, department restriction, the jy.F_JYdate >= fragment, the c.F_code Like fragment,
// and the ordering.
QString statement(const DetailQueryDesign& design, const DetailQueryValues& values, const Session& session)
{
    QString text = design.head + session.departmentFragment(QStringLiteral("c."));
    for (int pair = 0; pair < design.datePairs.size() && pair < values.dates.size(); ++pair) {
        text += dateFragment(design.datePairs[pair].column, " >= ", values.dates[pair].from);
        text += dateFragment(design.datePairs[pair].column, " <= ", values.dates[pair].to);
    }
    for (int n = 0; n < design.criteria.size() && n < values.texts.size(); ++n)
        text += criterionFragment(design.criteria[n], values.texts[n]);
    return text + QStringLiteral("Order By c.F_code");
}

}
