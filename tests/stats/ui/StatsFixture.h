/*
 * Shared fixture for the statistics window tests. It installs scripted replacements for the report
 * windows, chart preview and classification picker seams, and opens a fresh database through
 * TdmData. It also sets the current Session and copies the .fr3 report templates into the program
 * folder. Tests add archive rows through addArchive with StatsArchive's defaults and then drive
 * the windows. The destructor resets the session and the seams so that later tests start from
 * defaults.
 */
#pragma once

#include "admin/Session.h"
#include "db/DataModule.h"
#include "db/RecordTable.h"
#include "reports/ui/ReportWindowsFixture.h"
#include "stats/ui/ChartPreview.h"
#include "support/Rows.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"
#include "support/ui/ScriptedClassPicker.h"
#include "support/ui/WindowTools.h"

#include <QDir>
#include <QFile>

#include <deque>
#include <memory>

// Records the charts that would be previewed.
class RecordedChartPreview : public ChartPreview {
public:
    // The chart view is ignored; only its title is kept, in call order.
    void preview(QChartView*, const QString& title) override { titles << title; }
    QStringList titles;
};

// One archive row; unnamed columns keep their defaults.
struct StatsArchive {
    QString code;
    QString place;
    QString copies;
    QString lent;
    // Falls inside the period the statistics tests expect the window to open on, so default rows
    // are counted without touching the pickers.
    QString entered = QStringLiteral("2026-12-05");
    QString department;
    // Matches the F_mainID of borrowing, attachment and reminder rows that the tests link to this
    // archive.
    qint64 mainID = 0;
    QString type;
};

// A temporary program folder with a fresh database and the report
// templates, scripted seams, report windows, chart preview and classification
// picker, and the session of "admin" with the default custom item names.
class StatsTest : public ::testing::Test {
protected:
    // The raw pointers are kept before ownership passes to the seams, so tests can read what the
    // replacements recorded while the seams hold them. The report seam's earlier object is saved
    // so that the destructor can put it back.
    StatsTest() : reports(new ScriptedReportWindows), charts(new RecordedChartPreview), picker(new ScriptedClassPicker)
    {
        previousReports = ReportWindowsSeam::install(std::unique_ptr<ReportWindows>(reports));
        ChartPreviewSeam::install(std::unique_ptr<ChartPreview>(charts));
        ClassificationPickerSeam::install(std::unique_ptr<ClassificationPicker>(picker));
        data.connection().open(program.databaseFile());
        Session session;
        session.operatorName = QStringLiteral("admin");
        session.companyName = QStringLiteral("维特拉公司");
        for (int n = 1; n <= 11; ++n)
            session.systemValues[n - 1] = RecordTables::defaultCustomName(n);
        Session::current() = session;
        // Each .fr3 template from the source tree's resources/Qr folder is copied into the
        // program's Qr folder, where the report windows look templates up by name.
        for (const QString& name : QDir(QStringLiteral(DOSSARA_SOURCE_DIR "/resources/Qr")).entryList({QStringLiteral("*.fr3")}))
            QFile::copy(QStringLiteral(DOSSARA_SOURCE_DIR "/resources/Qr/") + name, program.file(QStringLiteral("Qr/") + name));
    }
    // Runs before the members are destroyed. The session returns to a default Session, the chart
    // and picker seams are emptied with nullptr, and the report seam gets back the object it held
    // before.
    ~StatsTest() override
    {
        Session::current() = Session{};
        ClassificationPickerSeam::install(nullptr);
        ChartPreviewSeam::install(nullptr);
        ReportWindowsSeam::install(std::move(previousReports));
    }

    // Every StatsArchive field is bound, so fields a test leaves unnamed go in with their
    // defaults, mainID 0 among them.
    void addArchive(const StatsArchive& a)
    {
        data.connection().execute(
            "insert into t_Files(F_code,F_CFaddress,F_DAnum,F_JCnum,F_editDate,F_GDdept,F_mainID,F_DAtype) "
            "values(:code,:place,:copies,:lent,:entered,:dept,:mainID,:type)",
            {{"code", a.code}, {"place", a.place}, {"copies", a.copies}, {"lent", a.lent}, {"entered", a.entered},
             {"dept", a.department}, {"mainID", a.mainID}, {"type", a.type}});
    }
    // The :: qualifier calls the free addCode helper with this fixture's connection rather than
    // recursing into this member.
    void addCode(const QString& type, const QString& name) { ::addCode(data.connection(), type, name); }

    TempProgram program;
    ScriptedSeams seams;
    ScriptedReportWindows* reports;
    RecordedChartPreview* charts;
    ScriptedClassPicker* picker;
    std::unique_ptr<ReportWindows> previousReports;
    // Declared last, so it is destroyed first, before program and the seams.
    TdmData data;
};
