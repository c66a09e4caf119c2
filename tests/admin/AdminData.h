/*
 * Provides the shared fixture for the admin tests: a temporary program folder, scripted seams and
 * a TdmData whose connection opens the folder's fresh database, with the process-wide Session
 * reset around each test. The members are built in declaration order (program, seams, data), so
 * the database file and the seams exist before the constructor body opens the connection. The
 * helpers insert operators and rights and read operators, rights, LogRec and t_AuditLog rows back
 * with plain SQL, so a test checks what was stored rather than what a service reports. failOn adds
 * a trigger that makes chosen statements fail, which lets a test check all-or-nothing saves.
 */
#pragma once

#include "admin/Session.h"
#include "app/IniSettings.h"
#include "db/DataModule.h"
#include "db/DataSet.h"
#include "platform/Passwords.h"
#include "support/Rows.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

// Readable failure output for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
// Used by gtest to print a QString or QStringList value in a failure message; toStdString gives
// UTF-8, so Chinese text stays readable.
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral(", ")).toStdString() << ']';
}

// The four LogRec columns, in the order logRows selects them.
struct LogRow {
    QString name, operation, date, time;
};

// One entry of the audit trail as stored.
struct AuditRow {
    QString time, operatorName, window, action, record, before, after;
};

// A temporary program folder with a fresh database, scripted seams, the data
// module on it and an empty session; rows of operators, rights and logs.
class AdminDataTest : public ::testing::Test {
protected:
    AdminDataTest()
    {
        // Session::current() is shared by the whole process, so it is reset here and in the
        // destructor to keep one test's operator or company out of the next.
        Session::current() = Session{};
        data.connection().open(program.databaseFile());
    }
    ~AdminDataTest() override { Session::current() = Session{}; }

    void addOperator(const QString& name, const QString& password, std::initializer_list<const char*> rights = {},
                     bool disabled = false)
    {
        // The password is stored through SavePass, as the program stores it. A flag of 1 marks the
        // operator disabled.
        data.connection().execute("insert into OperList(F_Name,F_PassWord,F_Flag) values(:name,:password,:flag)",
                                  {{"name", name}, {"password", SavePass(password)}, {"flag", disabled ? 1 : 0}});
        for (const char* code : rights)
            grant(name, code);
    }
    void grant(const QString& name, const QString& code)
    {
        // The code is looked up in Limits and the right's name is stored; an unknown code inserts
        // no row and raises no error.
        data.connection().execute("insert into OperLimit(F_OperName,F_lmtName) select :name, F_name from Limits where F_code = :code",
                                  {{"name", name}, {"code", code}});
    }
    qint64 operatorId(const QString& name)
    {
        return data.connection().scalar("select F_ID from OperList where F_Name = :name", {{"name", name}}).toLongLong();
    }
    QString storedPassword(const QString& name)
    {
        DataSet rows;
        data.connection().load("select F_PassWord from OperList where F_Name = :name", rows, {{"name", name}});
        // An unknown operator gives a null QString.
        return rows.isEmpty() ? QString() : rows.text(0, 0);
    }
    // The names of the rights stored under an operator name, in stored order.
    QStringList rightsOf(const QString& name)
    {
        return columnTexts(data.connection(), "select F_lmtName from OperLimit where F_OperName = :name order by F_ID", {{"name", name}});
    }
    // The name of the right of a code.
    QString right(const QString& code)
    {
        return data.connection().scalar("select F_name from Limits where F_code = :code", {{"code", code}}).toString();
    }
    QStringList operatorNames() { return columnTexts(data.connection(), "select F_Name from OperList order by F_ID"); }
    std::vector<LogRow> logRows()
    {
        DataSet rows;
        // No order by clause, so rows come in the engine's order.
        data.connection().load("select F_EmpName,F_OperType,F_OperDate,F_OperTime from LogRec", rows);
        std::vector<LogRow> result;
        for (int row = 0; row < rows.recordCount(); ++row)
            result.push_back({rows.text(row, 0), rows.text(row, 1), rows.text(row, 2), rows.text(row, 3)});
        return result;
    }
    std::vector<AuditRow> auditRows()
    {
        DataSet rows;
        data.connection().load("select F_Time,F_OperName,F_Window,F_Action,F_Record,F_Before,F_After from t_AuditLog order by F_ID", rows);
        std::vector<AuditRow> result;
        for (int row = 0; row < rows.recordCount(); ++row)
            result.push_back({rows.text(row, 0), rows.text(row, 1), rows.text(row, 2), rows.text(row, 3), rows.text(row, 4),
                              rows.text(row, 5), rows.text(row, 6)});
        return result;
    }
    // Every statement of that timing on the table fails from now on.
    void failOn(const QString& table, const QString& timing = QStringLiteral("before insert"))
    {
        // The trigger is named refuse_<table>, so a test can drop it by that name and let
        // statements succeed again. raise(abort) makes the matching statement fail.
        data.connection().execute("create trigger refuse_" + table + " " + timing + " on " + table
                                  + " begin select raise(abort, 'refused'); end");
    }

    // Reads the operator name the program keeps in config.ini under Config/CurOperName.
    QString proposedName() { return IniSettings(program.file("config.ini")).readString("Config", "CurOperName"); }

    TempProgram program;
    ScriptedSeams seams;
    TdmData data;
};
