/*
 * Base for the maintenance window tests. Before each test it opens the temporary program's fresh
 * database in the data module, and it offers helpers to count rows, add gddept codes and list them
 * in insertion order.
 */
#pragma once

#include "db/DataModule.h"
#include "db/DataSet.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QStringList>

#include <gtest/gtest.h>

// A program folder with a fresh database open in the data module, and the
// scripted seams.
class MaintenanceWindowTest : public ::testing::Test {
protected:
    MaintenanceWindowTest() { EXPECT_TRUE(data.connection().open(program.databaseFile())); }

    Connection& db() { return data.connection(); }
    // The table name is pasted into the SQL text, so only names written in the tests belong here.
    int count(const QString& table) { return db().scalar("select count(*) from " + table).toInt(); }
    void addCode(const QString& name) { db().execute("insert into t_code(F_name,F_type) values(:n,'gddept')", {{"n", name}}); }
    QStringList codes()
    {
        QStringList names;
        DataSet rows;
        db().load("select F_name from t_code where F_type = 'gddept' order by F_ID", rows);
        for (int row = 0; row < rows.recordCount(); ++row)
            names << rows.text(row, 0);
        return names;
    }

    TempProgram program;
    ScriptedSeams seams;
    TdmData data;
};
