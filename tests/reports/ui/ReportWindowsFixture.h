/*
 * Shared fixture for the report window tests: a temporary program folder with a database, scripted
 * seams, the data module, and a ReportWindows replacement. The replacement records every window it
 * would open instead of showing it. Each record keeps the kind, the template name, the path and
 * the texts of all prepared pages, so tests can check what would have been shown.
 */
#pragma once

#include "admin/Session.h"
#include "db/DataModule.h"
#include "db/Query.h"
#include "reports/ui/GridPrintout.h"
#include "reports/ui/ReportWindows.h"
#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportEngine.h"
#include "reports/engine/ReportPreparer.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

// Google Test calls these overloads to print QString and QStringList values in failure messages as
// readable text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '[' << texts.join(QStringLiteral(" | ")).toStdString() << ']';
}

// Collects the shown text of text items only, page by page in order, so images and barcodes are
// left out.
inline QStringList textsOf(const PreparedReport& report)
{
    QStringList texts;
    for (int page = 0; page < report.pageCount(); ++page) {
        for (const PreparedItem& item : report.page(page).items) {
            if (item.item->kind == ItemKind::Text)
                texts << report.shownText(item);
        }
    }
    return texts;
}

// Records the windows reports would open, with what they would show.
class ScriptedReportWindows : public ReportWindows {
public:
    struct Shown {
        QString kind; // "preview", "design", "print"
        QString templateName;
        QString path;
        ReportTemplate report;
        QStringList texts; // of the prepared report, all pages
        int pages = 0;
    };
    std::vector<Shown> shown;

    void preview(const ReportEngine& engine) override
    {
        // Preparing here runs the engine as a real preview would, so data and variables are filled
        // in.
        const auto report = engine.prepare();
        shown.push_back({QStringLiteral("preview"), engine.templateName(), {}, engine.report(), textsOf(*report), report->pageCount()});
    }
    void design(const ReportEngine& engine, const QString& path) override
    {
        // Design only records the template and the target path; nothing is prepared.
        shown.push_back({QStringLiteral("design"), engine.templateName(), path, engine.report(), {}, 0});
    }
    void printPreview(const GridPrintout& printout) override
    {
        // Prepares with a default page setup.
        const auto report = printout.prepare(ReportPage());
        shown.push_back({QStringLiteral("print"), printout.title, {}, report->report(), textsOf(*report), report->pageCount()});
    }
};

// A temporary program folder with a database, the scripted seams, the data
// module and the scripted report windows.
class ReportWindowsTest : public ::testing::Test {
protected:
    ReportWindowsTest() : windows(new ScriptedReportWindows)
    {
        // The seam takes ownership of the scripted windows. The raw pointer stays valid until the
        // destructor puts the previous windows back.
        previous = ReportWindowsSeam::install(std::unique_ptr<ReportWindows>(windows));
        // Session is global, so it is reset and given a known operator and company.
        Session::current() = Session{};
        Session::current().operatorName = QStringLiteral("admin");
        Session::current().companyName = QStringLiteral("维特拉公司");
        data.connection().open(program.databaseFile());
    }
    ~ReportWindowsTest() override
    {
        // Restoring the previous windows destroys the scripted ones. The session is reset so later
        // tests start from defaults.
        ReportWindowsSeam::install(std::move(previous));
        Session::current() = Session{};
    }

    void addArchive(const QString& code, const QString& name, const QString& date = QStringLiteral("2009-01-05"),
                    const QString& copies = QStringLiteral("2"))
    {
        data.connection().execute(
            "insert into t_Files(F_code,F_name,F_GDdate,F_DAnum,F_mainID) values(:c,:n,:d,:k,:m)",
            {{"c", code}, {"n", name}, {"d", date}, {"k", copies}, {"m", ++mainID}});
    }
    void writeTemplate(const QString& name, const QByteArray& text)
    {
        // The file is written into the program's Qr folder, where the reports look for templates.
        QFile file(program.file(QStringLiteral("Qr/") + name + QStringLiteral(".fr3")));
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    // A shipped template copied into the program folder.
    void installTemplate(const QString& name)
    {
        QFile::copy(QStringLiteral(DOSSARA_SOURCE_DIR "/resources/Qr/") + name + QStringLiteral(".fr3"),
                    program.file(QStringLiteral("Qr/") + name + QStringLiteral(".fr3")));
    }

    // Declared before data, so the folder exists when the constructor opens the connection and is
    // removed only after data is destroyed.
    TempProgram program;
    ScriptedSeams seams;
    TdmData data;
    ScriptedReportWindows* windows;
    std::unique_ptr<ReportWindows> previous;
    int mainID = 0;
};
