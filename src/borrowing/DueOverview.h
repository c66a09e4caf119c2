#pragma once

#include "db/GridColumn.h"

#include <QString>
#include <QVector>

class IniSettings;
struct Session;

// The overview of what falls due: borrowings due back within N days and not
// returned, reminders dated within M days, and borrowings already overdue.
// f_num is the whole number of days from today to the due or reminder date
// (0: today); in the overdue list, the days since the due date.
namespace DueOverview {

// The days-ahead boxes hold 1 to 31; a value outside is pulled to the nearer end.
inline constexpr int kMinDays = 1;
inline constexpr int kMaxDays = 31;
int clampDays(int days);

// config.ini [set]: awokeflag, awokeday, awokeday1.
struct Settings {
    bool showAtStart = false;
    int dueDays = kMinDays;
    int reminderDays = kMinDays;

    static Settings read(const IniSettings& ini);
    void write(IniSettings& ini) const;
};

// Outstanding borrowings (return date empty) with a due date from today to
// days ahead, both ends included.
QString dueStatement(int days, const Session& session);
// Reminders dated from today to days ahead.
QString reminderStatement(int days, const Session& session);
// Outstanding borrowings whose due date lies before today, most overdue first.
QString overdueStatement(const Session& session);

// The three lists as the window shows them: page, layout, template, columns.
struct ListDesign {
    QString layoutName;
    QString templateName;
    QVector<GridColumn> columns;
};
const ListDesign& dueList();
const ListDesign& reminderList();
const ListDesign& overdueList();

}
