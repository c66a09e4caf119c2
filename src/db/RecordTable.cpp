/*
 * Describes, in code, each table the windows edit: its stored name and its columns in stored
 * order, with kind, text width, title, blank handling and custom-item number. Each RecordTables
 * function builds its table once, as a function-local static, from small helpers that fill a
 * ColumnDescription. Lookups by column name ignore case and return the first match.
 */
#include "db/RecordTable.h"

#include <utility>

QString ColumnDescription::parameter() const
{
    // The prefix test ignores case, so "F_GDdate" gives "GDdate" and "f_code" gives "code"; a name
    // without the prefix is used whole.
    return name.startsWith(QLatin1String("F_"), Qt::CaseInsensitive) ? name.mid(2) : name;
}

RecordTable::RecordTable(QString name, QVector<ColumnDescription> columns)
    : m_name(std::move(name)), m_columns(std::move(columns))
{
}

// Linear and case-insensitive, so the first column whose name matches wins; -1 when none does.
int RecordTable::indexOf(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const ColumnDescription* RecordTable::column(const QString& name) const
{
    const int index = indexOf(name);
    // The pointer points into m_columns and stays valid as long as the table; the RecordTables
    // tables are function statics and live until the program ends.
    return index < 0 ? nullptr : &m_columns[index];
}

int RecordTable::width(const QString& name) const
{
    const ColumnDescription* found = column(name);
    // Memo, number, date and other kinds report 0, as do absent columns, so callers need not check
    // the kind first.
    return found && found->kind == ColumnKind::Text ? found->width : 0;
}

namespace RecordTables {

namespace {

using K = ColumnKind;

// Fields in declaration order: name, kind, width, title, keepsBlanks, customItem, editorLabel. A
// key has no title, so it is never shown.
ColumnDescription key(const char* name)
{
    return {QString::fromLatin1(name), K::Counter, 0, {}, false, 0, {}};
}
// The default empty editorLabel makes label() fall back to the title.
ColumnDescription text(const char* name, int width, const char16_t* title, const char16_t* editorLabel = u"")
{
    return {QString::fromLatin1(name), K::Text, width, QString::fromUtf16(title), false, 0, QString::fromUtf16(editorLabel)};
}
ColumnDescription of(const char* name, ColumnKind kind, const char16_t* title)
{
    return {QString::fromLatin1(name), kind, 0, QString::fromUtf16(title), false, 0, {}};
}
// Remarks stored as typed, blanks and line breaks included.
ColumnDescription remarks(const char16_t* title)
{
    // keepsBlanks is true, so trimmed() leaves these remarks untouched. The archives table
    // declares its F_memo1 through of() instead, so there keepsBlanks stays false.
    return {QStringLiteral("F_memo1"), K::Memo, 0, QString::fromUtf16(title), true, 0, {}};
}
// n must be 1..5, since it indexes the title table. customItem is n itself, so the custom texts
// take items 1..5, each with width 50 and keepsBlanks set.
ColumnDescription customText(int n)
{
    static const char16_t* const kTitles[] = {u"字符项一", u"字符项二", u"字符项三", u"字符项四", u"字符项五"};
    return {QStringLiteral("F_ZF%1").arg(n), K::Text, 50, QString::fromUtf16(kTitles[n - 1]), true, n, {}};
}
ColumnDescription customNumber(int n)
{
    static const char16_t* const kTitles[] = {u"数值项一", u"数值项二", u"数值项三"};
    // customItem is 5 + n, so the numbers take items 6..8. For example, customNumber(2) gives
    // F_SZ2 as item 7.
    return {QStringLiteral("F_SZ%1").arg(n), K::Double, 0, QString::fromUtf16(kTitles[n - 1]), false, 5 + n, {}};
}
ColumnDescription customDate(int n)
{
    static const char16_t* const kTitles[] = {u"日期项一", u"日期项二", u"日期项三"};
    // customItem is 8 + n, so the dates take items 9..11, continuing after the numbers without a
    // gap.
    return {QStringLiteral("F_RQ%1").arg(n), K::DateTime, 0, QString::fromUtf16(kTitles[n - 1]), false, 8 + n, {}};
}

}

const RecordTable& archives()
{
    // The lambda runs once, on the first call; C++ initialises the static only once even when
    // several threads call at the same time.
    static const RecordTable table(QStringLiteral("t_Files"), [] {
        QVector<ColumnDescription> columns{
            key("F_ID"),
            text("F_DAtype", 50, u"档案分类"),
            text("F_code", 50, u"档案编号"),
            text("F_name", 50, u"档案名称"),
            text("F_GDdate", 50, u"归档日期"),
            text("F_DAnum", 50, u"档案份数"),
            text("F_JCnum", 50, u"借出"),
            text("F_DZpath", 255, u"文件路径", u"电子文档"),
            of("F_DZfile", K::Blob, u""),
            text("F_DZdx", 50, u"档案大小", u"文件大小"),
            text("F_BMjibie", 50, u"保密级别"),
            text("F_CFaddress", 255, u"存放地点"),
            text("F_GDdept", 50, u"归档部门"),
            text("F_GDemp", 50, u"归档人"),
            of("F_memo1", K::Memo, u"备注"),
        };
        // The custom items follow F_memo1, and F_mainID, F_editDate and F_SHemp come after them.
        // That makes 29 columns: 15 fixed, 11 custom and 3 trailing.
        for (int n = 1; n <= 5; ++n)
            columns << customText(n);
        for (int n = 1; n <= 3; ++n)
            columns << customNumber(n);
        for (int n = 1; n <= 3; ++n)
            columns << customDate(n);
        columns << of("F_mainID", K::Integer, u"") << of("F_editDate", K::DateTime, u"录入日期")
                << text("F_SHemp", 50, u"审批人");
        return columns;
    }());
    return table;
}

const RecordTable& borrowings()
{
    // Unlike archives, these remarks come from remarks(), so they keep their blanks when the
    // record is trimmed.
    static const RecordTable table(QStringLiteral("t_JYrec"),
                                   {key("F_ID"), of("F_mainID", K::Integer, u""), of("F_JYdate", K::DateTime, u"借阅日期"),
                                    text("F_JYdept", 50, u"借阅部门"), text("F_JYemp", 50, u"借阅人"),
                                    of("F_GHqiXian", K::DateTime, u"归还期限"), of("F_GHdate", K::DateTime, u"归还日期"),
                                    remarks(u"备注"), text("F_PZemp", 50, u"批准人"),
                                    of("F_PZdate", K::DateTime, u"批准日期"), of("F_editDate", K::DateTime, u"录入日期")});
    return table;
}

const RecordTable& images()
{
    static const RecordTable table(QStringLiteral("t_TPrec"),
                                   {key("F_ID"), text("F_FileName", 50, u"图片名称"), text("F_imagePath", 255, u"图片路径"),
                                    text("F_FileExt", 50, u"图片类型"), of("F_HTimage", K::Blob, u"图片"),
                                    of("F_mainID", K::Integer, u"")});
    return table;
}

const RecordTable& attachments()
{
    static const RecordTable table(QStringLiteral("t_FJrec"),
                                   {key("F_ID"), of("F_mainID", K::Integer, u""), text("F_fileName", 255, u"文件名称"),
                                    text("F_filePos", 255, u"文件位置"), text("F_fileExt", 50, u"文件类型"),
                                    remarks(u"备注"), text("F_empName", 50, u"经手人"),
                                    of("F_editDate", K::DateTime, u"编辑日期"), of("F_fileOLE", K::Blob, u"文件内容")});
    return table;
}

const RecordTable& reminders()
{
    static const RecordTable table(QStringLiteral("t_TXrec"),
                                   {key("F_ID"), of("F_mainID", K::Integer, u""), of("F_awokeDate", K::DateTime, u"提醒日期"),
                                    text("F_awokeTime", 50, u"提醒时间"), text("F_caption", 255, u"事务主题"),
                                    remarks(u"详细描述"), text("F_editDate", 50, u"编辑日期"),
                                    text("F_operName", 50, u"录入人员")});
    return table;
}

const RecordTable& operators()
{
    static const RecordTable table(QStringLiteral("OperList"),
                                   {key("F_ID"), text("F_Name", 50, u"用户名称"), text("F_PassWord", 255, u"密码"),
                                    of("F_Mem", K::Memo, u"备注"), of("F_Flag", K::Bool, u"用户禁用"),
                                    text("F_dept", 50, u"部门"), of("F_deptFlag", K::Integer, u"部门限制"),
                                    text("F_deptQX", 255, u"允许部门"), of("F_shFlag", K::Bool, u"档案审批")});
    return table;
}

const RecordTable& codes()
{
    static const RecordTable table(QStringLiteral("t_code"),
                                   {key("F_ID"), text("F_name", 255, u"名称"), text("F_type", 50, u"类型")});
    return table;
}

const RecordTable& companyInfo()
{
    static const RecordTable table(QStringLiteral("SysInfo"),
                                   {key("F_ID"), text("F_Code", 50, u"公司名称"), text("F_Name", 255, u"联系地址"),
                                    text("F_BakPath", 255, u"备份路径"), text("F_Manager", 50, u"负责人"),
                                    text("F_Phone", 50, u"联系电话"), text("F_HandPhone", 50, u"手机"),
                                    text("F_Email", 255, u"电子邮箱"), text("F_Homepage", 255, u"主页"),
                                    text("F_Enroler", 50, u"注册法人"), text("F_Mem", 255, u"公司简介")});
    return table;
}

const RecordTable& systemValues()
{
    static const RecordTable table(QStringLiteral("KeyValue"), {key("F_ID"), text("F_Value", 255, u"系统值")});
    return table;
}

const RecordTable& auditLog()
{
    static const RecordTable table(QStringLiteral("t_AuditLog"),
                                   {key("F_ID"), of("F_Time", K::DateTime, u"时间"), text("F_OperName", 50, u"操作员"),
                                    text("F_Window", 50, u"窗口"), text("F_Action", 50, u"操作"),
                                    text("F_Record", 255, u"记录"), of("F_Before", K::Memo, u"修改前"),
                                    of("F_After", K::Memo, u"修改后")});
    return table;
}

// Calling this constructs all ten tables if they are not built yet; the order of the list is
// fixed.
QVector<const RecordTable*> all()
{
    return {&archives(), &borrowings(), &images(), &attachments(), &reminders(), &operators(),
            &codes(),    &companyInfo(), &systemValues(), &auditLog()};
}

QString defaultCustomName(int n)
{
    for (const ColumnDescription& column : archives().columns()) {
        if (column.customItem == n)
            return column.title;
    }
    return {};
}

}
