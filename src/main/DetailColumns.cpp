/*
 * Turns fixed rows of field, title, width and empty-date flag into grid columns for each detail
 * kind. It also names the stored layout that replaces them.
 */
#include "main/DetailColumns.h"

#include "main/DetailQueries.h"

#include <initializer_list>

namespace {

// emptyDateRule marks a column that is shown blank while it holds the empty date.
struct ColumnRow {
    const char* field;
    const char16_t* title;
    int width;
    bool emptyDateRule;
};

// Columns keep the order of the rows given.
QVector<GridColumn> columns(std::initializer_list<ColumnRow> rows)
{
    QVector<GridColumn> result;
    for (const ColumnRow& row : rows) {
        GridColumn column;
        column.fieldName = QString::fromLatin1(row.field);
        column.title = QString::fromUtf16(row.title);
        column.width = row.width;
        column.emptyDateRule = row.emptyDateRule;
        result << column;
    }
    return result;
}

}

namespace DetailColumns {

QVector<GridColumn> designed(int kind)
{
    switch (kind) {
    // Only the three borrowing dates carry the empty-date rule.
    case DetailKind::Borrowings:
        return columns({{"F_JYdate", u"借阅日期", 80, true},
                        {"F_JYdept", u"借阅部门", 80, false},
                        {"F_JYemp", u"借阅人", 80, false},
                        {"F_GHqiXian", u"归还期限", 80, true},
                        {"F_GHdate", u"归还日期", 80, true},
                        {"F_memo1", u"备注", 80, false},
                        {"F_PZemp", u"批准人", 80, false}});
    case DetailKind::Attachments:
        return columns({{"F_fileName", u"文件名称", 80, false},
                        {"F_filePos", u"文件位置", 146, false},
                        {"F_fileExt", u"文件类型", 80, false},
                        {"F_memo1", u"备注", 198, false},
                        {"F_empName", u"经手人", 80, false},
                        {"F_editDate", u"编辑日期", 80, false}});
    case DetailKind::Reminders:
        return columns({{"F_awokeDate", u"提醒日期", 80, false},
                        {"F_awokeTime", u"提醒时间", 80, false},
                        {"F_caption", u"事务主题", 103, false},
                        {"F_memo1", u"详细描述", 116, false},
                        {"F_editDate", u"编辑日期", 80, false},
                        {"F_operName", u"录入人员", 80, false}});
    // Scanned images and any unknown kind get no designed columns.
    default:
        return {};
    }
}

QString layoutName(int kind)
{
    switch (kind) {
    case DetailKind::Borrowings: return QStringLiteral("detail2");
    case DetailKind::Attachments: return QStringLiteral("detail3");
    case DetailKind::Reminders: return QStringLiteral("detail4");
    // The images kind falls here too, so it has no stored layout.
    default: return {};
    }
}

}
