// dossara-report-pages DATABASE TEMPLATES OUTFOLDER: renders the first page
// of every default template over a program database (the demo database) as
// PNG pictures, with the data each template is printed from, and pictures of
// the report preview and the report designer on the archive list report.
#include "db/Connection.h"
#include "db/DataSet.h"
#include "platform/Clock.h"
#include "reports/DataSetRowSource.h"
#include "reports/PeriodText.h"
#include "reports/ui/ReportDesigner.h"
#include "reports/ui/ReportPreview.h"
#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportEngine.h"
#include "reports/engine/ReportRenderer.h"
#include "reports/templates/DefaultTemplates.h"

#include <QDir>
#include <QApplication>
#include <QTextStream>

#include <map>

namespace {

// Borrow records joined to their archives. %1 takes extra select columns and %2 extra where
// conditions; both are empty for the plain list and detail templates.
const char* const kBorrowings =
    "select c.F_mainID,c.F_code,c.F_name,c.F_DAtype,c.F_GDdate,c.F_DAnum, c.F_JCnum,c.F_BMjibie,c.F_CFaddress,c.F_GDdept,"
    "c.F_GDemp, jy.F_ID,jy.F_JYdate,jy.F_JYdept,jy.F_JYemp,jy.F_GHqiXian,jy.F_GHdate, jy.F_memo1,jy.F_PZemp,jy.F_editDate"
    "%1 FROM t_JYrec as jy Left join t_Files as c on jy.F_mainID = c.F_mainID where (1=1) %2 Order By c.F_code";
const char* const kAttachments =
    "select c.F_mainID,c.F_code,c.F_name,c.F_DAtype,c.F_GDdate,c.F_DAnum, c.F_JCnum,c.F_BMjibie,c.F_CFaddress,c.F_GDdept,"
    "c.F_GDemp, fj.F_ID,fj.F_filePos,fj.F_fileName,fj.F_fileExt, fj.F_memo1,fj.F_empName, fj.F_editDate FROM t_FJrec as fj "
    "Left join t_Files as c on fj.F_mainID = c.F_mainID where (1=1) Order By c.F_code";
// Reminders joined to their archives, with f_num computed as the DateDiff from today to the
// reminder date.
const char* const kReminders =
    "select c.F_mainID,c.F_code,c.F_name,c.F_DAtype,c.F_GDdate,c.F_DAnum, c.F_JCnum,c.F_BMjibie,c.F_CFaddress,c.F_GDdept,"
    "c.F_GDemp, t.F_ID,t.F_awokeDate,t.F_awokeTime,t.F_caption,t.F_memo1,t.F_editDate,t.F_operName, "
    "DateDiff(\"y\",date(),t.F_awokeDate) as f_num from t_TXrec as t left join t_Files as c on t.F_mainID = c.F_mainID "
    "Order By c.F_code";
// Column fragment for %1: the DateDiff from today to the return deadline, as f_num.
const char* const kDays = ",DateDiff(\"y\",date(),jy.F_GHqiXian) as f_num ";
// Condition fragment for %2, comparing the return date and the deadline with a fixed date literal.
const char* const kOutstanding = "and (jy.F_GHdate <= #1901-08-14#)and(jy.F_GHqiXian > #1901-08-14#) ";

// Maps a template name to the statement that feeds its frxDM source. An unknown name gives an
// empty string, which main reads as "no listed rows". frAwokeFx2 is frAwokeFx with an added
// condition that the day difference to the deadline is below zero.
QString statementOf(const QString& name)
{
    const std::map<QString, QString> statements = {
        {QStringLiteral("frDAJYman"), QString::fromLatin1(kBorrowings).arg(QString(), QString())},
        {QStringLiteral("frDAJYdetailTj"), QString::fromLatin1(kBorrowings).arg(QString(), QString())},
        {QStringLiteral("frAwokeFx"), QString::fromLatin1(kBorrowings).arg(QLatin1String(kDays), QLatin1String(kOutstanding))
                                          + QStringLiteral(" ")},
        {QStringLiteral("frAwokeFx2"), QString::fromLatin1(kBorrowings)
                                           .arg(QLatin1String(kDays), QLatin1String(kOutstanding)
                                                    + QStringLiteral("and DateDiff(\"y\",date(),jy.F_GHqiXian) < 0 "))},
        {QStringLiteral("frDAFJman"), QString::fromLatin1(kAttachments)},
        {QStringLiteral("frDAFJdetailTj"), QString::fromLatin1(kAttachments)},
        {QStringLiteral("frAwokeFx1"), QString::fromLatin1(kReminders)},
        {QStringLiteral("frDATXdetailTj"), QString::fromLatin1(kReminders)},
        {QStringLiteral("frStatFx"), QStringLiteral("select F_CFaddress as F_name,count(*) as F_num,sum(F_DAnum) as F_DAnum, "
                                                    "sum(F_JCnum) as F_JCnum from t_Files group by F_CFaddress")},
    };
    const auto found = statements.find(name);
    return found == statements.end() ? QString() : found->second;
}

// Answers only two variables. sCurKHname returns the company text. memoDate returns a period text
// from a fixed start date with no end, and only when period is set. Any other name returns
// nullopt.
class Variables : public ReportVariableProvider {
public:
    QString company;
    bool period = false;
    std::optional<QString> reportVariable(const QString& name) const override
    {
        if (name == QLatin1String("sCurKHname"))
            return company;
        if (name == QLatin1String("memoDate") && period)
            return PeriodText::of(QDate(2026, 1, 1), std::nullopt);
        return std::nullopt;
    }
};

void grab(QWidget& window, const QString& file)
{
    // The window is shown at 1280x800 and events are pumped 20 times so layout and painting can
    // finish offscreen before its pixels are saved.
    window.resize(1280, 800);
    window.show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    window.grab().save(file);
}

void grabWindows(const ReportEngine& engine, const QString& templatePath, const QString& folder)
{
    // Both windows are built on the engine already prepared for the archive list template. The
    // preview is searched before the picture is taken, and the designer has an object selected.
    ReportPreview preview(engine);
    preview.findNext(QStringLiteral("采购合同"));
    grab(preview, QDir(folder).filePath(QStringLiteral("report-preview.png")));
    ReportDesigner designer(engine, templatePath);
    designer.select({2, 2});
    grab(designer, QDir(folder).filePath(QStringLiteral("report-designer.png")));
}

}

int main(int argc, char** argv)
{
    // Defaults to the offscreen platform so the tool runs without a display. A platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Exactly three arguments are required. A usage error exits with 2; failures to open, load or
    // write exit with 1.
    if (args.size() != 4) {
        err << "usage: dossara-report-pages DATABASE TEMPLATES OUTFOLDER\n";
        return 2;
    }
    Connection connection;
    QString reason;
    if (!connection.open(args[1], &reason)) {
        err << reason << '\n';
        return 1;
    }
    DataSet archives, details[4], listed;
    connection.load(QStringLiteral("select * from t_Files order by F_code"), archives);
    // The archive with records of every kind, as the current one.
    const QVariant current = connection.scalar(QStringLiteral(
        "select top 1 F_mainID from t_Files f where F_mainID in (select F_mainID from t_JYrec) and F_mainID in "
        "(select F_mainID from t_TPrec) and F_mainID in (select F_mainID from t_FJrec) and F_mainID in (select F_mainID from t_TXrec)"));
    archives.locate(QStringLiteral("F_mainID"), current);
    const char* detailTables[] = {"t_JYrec", "t_TPrec", "t_FJrec", "t_TXrec"};
    // details[i] holds the rows of detailTables[i] for the chosen archive, and is later bound as
    // frxDetail(i+1).
    for (int i = 0; i < 4; ++i)
        connection.load(QStringLiteral("select * from %1 where F_mainID = :id").arg(QLatin1String(detailTables[i])), details[i],
                        {{QStringLiteral("id"), current}});

    Variables variables;
    variables.company = connection.scalar(QStringLiteral("select f_code from SysInfo")).toString();
    // The row sources are made once and bound to every engine. dm wraps listed, which is cleared
    // and reloaded for each template, so each template sees only the rows of its own statement.
    DataSetRowSource main(&archives), dm(&listed);
    DataSetRowSource detailSources[4] = {DataSetRowSource(&details[0]), DataSetRowSource(&details[1]),
                                         DataSetRowSource(&details[2]), DataSetRowSource(&details[3])};
    QDir().mkpath(args[3]);
    // Templates are rendered in DefaultTemplates::names order, and one that fails to load ends the
    // whole run.
    for (const QString& name : DefaultTemplates::names()) {
        ReportEngine engine;
        if (engine.loadFile(QDir(args[2]).filePath(name + QStringLiteral(".fr3")), &reason) != ReportEngine::Load::Loaded) {
            err << name << ": " << reason << '\n';
            return 1;
        }
        const QString statement = statementOf(name);
        listed.clear();
        if (!statement.isEmpty())
            connection.load(statement, listed);
        engine.sources().bind(QStringLiteral("frxMain"), &main);
        engine.sources().bind(QStringLiteral("frxDM"), &dm);
        for (int i = 0; i < 4; ++i)
            engine.sources().bind(QStringLiteral("frxDetail%1").arg(i + 1), &detailSources[i]);
        // Period text is offered only to names containing "man" or "Tj", and to frStatFx.
        variables.period = name.contains(QLatin1String("man")) || name.contains(QLatin1String("Tj")) || name == QLatin1String("frStatFx");
        engine.setVariables(&variables);
        if (name == QLatin1String("frStatFx")) {
            // The same two memo objects are given texts here that the statistics window sets
            // before its report preview.
            engine.setObjectText(QStringLiteral("Memo1"), QStringLiteral("存放地点/档案统计分析直方图"));
            engine.setObjectText(QStringLiteral("Memo2"), QStringLiteral("存放地点"));
        }
        const auto report = engine.prepare();
        const QString file = QDir(args[3]).filePath(QStringLiteral("template-%1.png").arg(name));
        // Only the first page is rendered, and a failed save ends the run with status 1.
        if (!ReportRenderer::pageImage(*report, 0, 110).save(file)) {
            err << "cannot write " << file << '\n';
            return 1;
        }
        err << file << ": " << report->pageCount() << " pages\n";
        // The preview and designer pictures reuse the archive list template's engine while its
        // data is still bound.
        if (name == QLatin1String("frDAlieBiao"))
            grabWindows(engine, QDir(args[2]).filePath(name + QStringLiteral(".fr3")), args[3]);
    }
    return 0;
}
