/*
 * Builds the three due-overview queries and their column designs, and keeps the start-up settings
 * in config.ini. The due and overdue statements share the archive and borrowing column lists and
 * the outstanding condition, while the reminder statement reads t_TXrec. Each statement appends
 * the session's department fragment for the archive alias c. The ListDesign getters hand out
 * function-local statics, built once on first call.
 */
#include "borrowing/DueOverview.h"

#include "admin/Session.h"
#include "db/DesignedColumns.h"
#include "app/IniSettings.h"

#include <QtGlobal>

namespace {

// The config.ini section for all three keys.
const QString kSection = QStringLiteral("set");

const QString kArchiveColumns = QStringLiteral(
    "select c.F_mainID,c.F_code,c.F_name,c.F_DAtype,c.F_GDdate,c.F_DAnum, c.F_JCnum,c.F_BMjibie,c.F_CFaddress,"
    "c.F_GDdept,c.F_GDemp, ");
const QString kBorrowingColumns = QStringLiteral(
    "jy.F_ID,jy.F_JYdate,jy.F_JYdept,jy.F_JYemp,jy.F_GHqiXian,jy.F_GHdate, jy.F_memo1,jy.F_PZemp,jy.F_editDate,");
// Both borrowing statements start from this join and condition; every condition appended after it
// begins with "and".
const QString kOutstanding = QStringLiteral(
    "  FROM t_JYrec as jy Left join t_Files as c on jy.F_mainID = c.F_mainID "
    "where (jy.F_GHdate <= #1901-08-14#)and(jy.F_GHqiXian > #1901-08-14#) ");

// Entries give column, caption, width and a flag; f_num is the day count the statements compute,
// not a stored column.
const QVector<GridColumn> kDueColumns = designedColumns({
    {"F_code", u"档案编号", 90, false},    {"F_name", u"档案名称", 140, false},     {"F_DAtype", u"档案分类", 140, false},
    {"F_GDdate", u"归档日期", 80, true},   {"F_DAnum", u"档案份数", 60, false},     {"F_JCnum", u"借出", 50, false},
    {"F_BMjibie", u"保密级别", 70, false}, {"F_CFaddress", u"存放地点", 100, false}, {"F_GDdept", u"归档部门", 80, false},
    {"F_GDemp", u"归档人", 70, false},     {"F_JYdate", u"借阅日期", 80, true},     {"F_JYdept", u"借阅部门", 80, false},
    {"F_JYemp", u"借阅人", 70, false},     {"F_GHqiXian", u"归还期限", 80, true},   {"f_num", u"过期天数", 60, false},
    {"F_memo1", u"备注", 160, false},      {"F_PZemp", u"批准人", 70, false},       {"F_editDate", u"录入日期", 80, false},
});

const QVector<GridColumn> kReminderColumns = designedColumns({
    {"F_code", u"档案编号", 90, false},      {"F_name", u"档案名称", 140, false},     {"F_DAtype", u"档案分类", 140, false},
    {"F_GDdate", u"归档日期", 80, true},     {"F_DAnum", u"档案份数", 60, false},     {"F_JCnum", u"借出", 50, false},
    {"F_BMjibie", u"保密级别", 70, false},   {"F_CFaddress", u"存放地点", 100, false}, {"F_GDdept", u"归档部门", 80, false},
    {"F_GDemp", u"归档人", 70, false},       {"F_awokeDate", u"提醒日期", 80, true},  {"F_awokeTime", u"提醒时间", 70, false},
    {"F_caption", u"事务主题", 140, false},  {"F_memo1", u"详细描述", 160, false},    {"F_operName", u"录入人员", 70, false},
    {"F_editDate", u"录入日期", 80, false},  {"f_num", u"天数", 60, false},
});

const QVector<GridColumn> kOverdueColumns = designedColumns({
    {"F_code", u"档案编号", 90, false},    {"F_name", u"档案名称", 140, false},     {"F_JYdate", u"借阅日期", 80, true},
    {"F_JYdept", u"借阅部门", 80, false},  {"F_JYemp", u"借阅人", 70, false},       {"F_GHqiXian", u"归还期限", 80, true},
    {"f_num", u"逾期天数", 60, false},     {"F_memo1", u"备注", 160, false},        {"F_PZemp", u"批准人", 70, false},
    {"F_DAtype", u"档案分类", 140, false}, {"F_CFaddress", u"存放地点", 100, false}, {"F_GDdept", u"归档部门", 80, false},
    {"F_GDemp", u"归档人", 70, false},     {"F_editDate", u"录入日期", 80, false},
});

}

namespace DueOverview {

int clampDays(int days)
{
    // Example: 0 becomes 1, 40 becomes 31, and 15 stays 15.
    return qBound(kMinDays, days, kMaxDays);
}

Settings Settings::read(const IniSettings& ini)
{
    Settings settings;
    settings.showAtStart = ini.readBool(kSection, QStringLiteral("awokeflag"), false);
    // A missing key reads as 0, which the clamp raises to 1, the same as the struct's default.
    settings.dueDays = clampDays(ini.readInteger(kSection, QStringLiteral("awokeday"), 0));
    settings.reminderDays = clampDays(ini.readInteger(kSection, QStringLiteral("awokeday1"), 0));
    return settings;
}

void Settings::write(IniSettings& ini) const
{
    ini.writeBool(kSection, QStringLiteral("awokeflag"), showAtStart);
    ini.writeInteger(kSection, QStringLiteral("awokeday"), dueDays);
    ini.writeInteger(kSection, QStringLiteral("awokeday1"), reminderDays);
}

// DateDiff with "y" counts days from today to the due date: due tomorrow gives 1, due today gives
// 0. The two closing conditions keep the rows from 0 through days.
QString dueStatement(int days, const Session& session)
{
    return kArchiveColumns + kBorrowingColumns + QStringLiteral("DateDiff(\"y\",date(),jy.F_GHqiXian) as f_num")
        + kOutstanding + session.departmentFragment(QStringLiteral("c."))
        + QStringLiteral("and DateDiff(\"y\",date(),jy.F_GHqiXian) >= 0 and DateDiff(\"y\",date(),jy.F_GHqiXian) <= ")
        + QString::number(days) + QLatin1Char(' ');
}

QString reminderStatement(int days, const Session& session)
{
    // Here the join is written inline, and the department fragment comes after the ">= 0"
    // condition.
    return kArchiveColumns
        + QStringLiteral("t.F_ID,t.F_awokeDate,t.F_awokeTime,t.F_caption,t.F_memo1,t.F_editDate,t.F_operName, "
                         "DateDiff(\"y\",date(),t.F_awokeDate) as f_num from t_TXrec as t left join t_Files as c "
                         "on t.F_mainID = c.F_mainID where DateDiff(\"y\",date(),t.F_awokeDate) >= 0 ")
        + session.departmentFragment(QStringLiteral("c.")) + QStringLiteral("and DateDiff(\"y\",date(),t.F_awokeDate) <= ")
        + QString::number(days) + QLatin1Char(' ');
}

QString overdueStatement(const Session& session)
{
    // f_num swaps its arguments so an overdue row shows a positive count; due three days ago gives
    // 3. The filter still uses the unswapped difference below 0. Ordering by due date ascending,
    // then F_ID, puts the oldest due date first.
    return kArchiveColumns + kBorrowingColumns + QStringLiteral("DateDiff(\"y\",jy.F_GHqiXian,date()) as f_num")
        + kOutstanding + session.departmentFragment(QStringLiteral("c."))
        + QStringLiteral("and DateDiff(\"y\",date(),jy.F_GHqiXian) < 0 order by jy.F_GHqiXian,jy.F_ID ");
}

const ListDesign& dueList()
{
    // Layout name, then template name, in the order ListDesign declares them.
    static const ListDesign design{QStringLiteral("awokegl1"), QStringLiteral("frAwokeFx"), kDueColumns};
    return design;
}

const ListDesign& reminderList()
{
    static const ListDesign design{QStringLiteral("awokegl2"), QStringLiteral("frAwokeFx1"), kReminderColumns};
    return design;
}

const ListDesign& overdueList()
{
    static const ListDesign design{QStringLiteral("awokegl3"), QStringLiteral("frAwokeFx2"), kOverdueColumns};
    return design;
}

}
