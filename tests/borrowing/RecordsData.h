/*
 * Shared fixture for the borrowing tests. Each test gets a temporary program folder, scripted
 * seams, a TdmData opened on the folder's database, and a fresh Session whose operator is admin.
 * Helpers insert archives, borrowings, attachments and reminders through named parameters. The
 * three helpers that return a key read it back as the table's largest F_ID. Tests may change the
 * session's restriction mode and department, because the destructor resets the Session.
 */
#pragma once

#include "admin/Session.h"
#include "db/Connection.h"
#include "db/DataModule.h"
#include "db/StatementList.h"
#include "support/Rows.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QStringList>

#include <gtest/gtest.h>

// Lets gtest print QString values as quoted text in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A temporary program folder with a fresh database, scripted seams (today is
// 2026-12-11), the data module on it and the session of "admin"; archives,
// borrowings, attachments and reminders as the tests need them.
class RecordsDataTest : public ::testing::Test {
protected:
    RecordsDataTest()
    {
        // The session is reset before anything else, so restriction settings from an earlier test
        // cannot carry in.
        Session::current() = Session{};
        Session::current().operatorName = QStringLiteral("admin");
        data.connection().open(program.databaseFile());
    }
    ~RecordsDataTest() override { Session::current() = Session{}; }

    // Code, name and group key come first, so {"HT-001", "Alpha", 1} takes the default department,
    // place and filing date. Every archive is stored with F_DAnum 3 and F_JCnum 1.
    struct Archive {
        QString code;
        QString name;
        qint64 mainID;
        QString department = QStringLiteral("财务部");
        QString place = QStringLiteral("一号库房");
        QString filingDate = QStringLiteral("2020-01-02");
    };
    void addArchive(const Archive& archive)
    {
        data.connection().execute("insert into t_Files(F_code,F_name,F_mainID,F_GDdept,F_CFaddress,F_GDdate,F_DAnum,F_JCnum) "
                                  "values(:code,:name,:mainID,:dept,:place,:date,'3','1')",
                                  {{"code", archive.code}, {"name", archive.name}, {"mainID", archive.mainID},
                                   {"dept", archive.department}, {"place", archive.place}, {"date", archive.filingDate}});
    }
    // entered is bound twice, as both F_JYdate and F_editDate, so lists that filter and sort on
    // the entry date see the same text. due and returned default to one shared value.
    struct Borrowing {
        qint64 mainID;
        QString entered;                                 // F_editDate
        QString borrower;
        QString due = QStringLiteral("1900-08-14");      // F_GHqiXian
        QString returned = QStringLiteral("1900-08-14"); // F_GHdate
        QString memo;
    };
    qint64 addBorrowing(const Borrowing& b)
    {
        data.connection().execute("insert into t_JYrec(F_mainID,F_JYdate,F_JYemp,F_GHqiXian,F_GHdate,F_memo1,F_editDate) "
                                  "values(:mainID,:entered,:borrower,:due,:returned,:memo,:entered)",
                                  {{"mainID", b.mainID}, {"entered", b.entered}, {"borrower", b.borrower}, {"due", b.due},
                                   {"returned", b.returned}, {"memo", b.memo}});
        return lastId("t_JYrec");
    }
    // The content goes into F_fileOLE. Handler and content default to empty.
    qint64 addAttachment(qint64 mainID, const QString& entered, const QString& fileName, const QString& ext,
                         const QString& handler = {}, const QByteArray& content = {})
    {
        data.connection().execute("insert into t_FJrec(F_mainID,F_fileName,F_fileExt,F_empName,F_editDate,F_fileOLE) "
                                  "values(:mainID,:name,:ext,:handler,:entered,:content)",
                                  {{"mainID", mainID}, {"name", fileName}, {"ext", ext}, {"handler", handler},
                                   {"entered", entered}, {"content", content}});
        return lastId("t_FJrec");
    }
    // Every reminder shares one fixed F_editDate; only F_awokeDate varies between them.
    qint64 addReminder(qint64 mainID, const QString& date, const QString& caption)
    {
        data.connection().execute("insert into t_TXrec(F_mainID,F_awokeDate,F_caption,F_editDate) values(:mainID,:date,:caption,'2026-12-01 08:00:00')",
                                  {{"mainID", mainID}, {"date", date}, {"caption", caption}});
        return lastId("t_TXrec");
    }
    qint64 lastId(const QString& table) { return data.connection().scalar("select max(F_ID) from " + table).toLongLong(); }
    // The texts of a field in every row of a list, in its order.
    static QStringList texts(const RowSet& rows, const QString& field) { return columnTexts(rows, rows.fieldIndex(field)); }

    // Members are destroyed in reverse order, so the folder outlives the data module that uses its
    // database.
    TempProgram program;
    ScriptedSeams seams;
    TdmData data;
};
