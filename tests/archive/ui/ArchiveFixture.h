#pragma once

#include "admin/Session.h"
#include "db/RecordTable.h"
#include "db/DataModule.h"
#include "db/DataSet.h"
#include "main/ArchiveList.h"
#include "support/Scripted.h"
#include "support/Rows.h"
#include "support/TempProgram.h"
#include "support/ui/ScriptedClassPicker.h"
#include "support/ui/WindowTools.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <functional>
#include <memory>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// One archive row for the fixture to insert; unnamed columns keep their defaults.
struct StoredArchive {
    QString code;
    QString name;
    qint64 mainID = 0;
    QString department;
    QString type;
};

// A temporary program folder with a fresh database, scripted seams and
// picker, the session of "admin" with the default custom item names, and the
// archive list as the main window holds it.
class ArchiveTest : public ::testing::Test {
protected:
    static inline const QString kListStatement = QStringLiteral("select * from t_Files where (1=1)  order by F_code");

    ArchiveTest() : picker(new ScriptedClassPicker), list(data.connection())
    {
        ClassificationPickerSeam::install(std::unique_ptr<ClassificationPicker>(picker));
        data.connection().open(program.databaseFile());
        Session session;
        session.operatorName = QStringLiteral("admin");
        for (int n = 1; n <= 11; ++n)
            session.systemValues[n - 1] = RecordTables::defaultCustomName(n);
        Session::current() = session;
    }
    ~ArchiveTest() override
    {
        Session::current() = Session{};
        ClassificationPickerSeam::install(nullptr);
    }

    qint64 insert(const StoredArchive& archive)
    {
        data.connection().execute(
            "insert into t_Files(F_code,F_name,F_mainID,F_GDdept,F_DAtype) values(:code,:name,:mainID,:dept,:type)",
            {{"code", archive.code}, {"name", archive.name}, {"mainID", archive.mainID}, {"dept", archive.department},
             {"type", archive.type}});
        return data.connection().scalar("select max(F_ID) from t_Files").toLongLong();
    }
    void openList() { list.open(kListStatement); }

    qint64 count(const QString& statement) { return data.connection().scalar(statement).toLongLong(); }
    qint64 archiveCount() { return count("select count(*) from t_Files"); }
    // One column of the archive with the given F_ID, as text.
    QString stored(qint64 id, const QString& column)
    {
        return data.connection().scalar("select " + column + " from t_Files where F_ID = :id", {{"id", id}}).toString();
    }
    // The first column of every row, in order.
    QStringList column(const QString& statement) { return columnTexts(data.connection(), statement); }
    void addCode(const QString& type, const QString& name) { ::addCode(data.connection(), type, name); }

    TempProgram program;
    ScriptedSeams seams;
    ScriptedClassPicker* picker;
    TdmData data;
    ArchiveList list;
};

