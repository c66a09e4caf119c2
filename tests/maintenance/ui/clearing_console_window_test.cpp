/*
 * Tests the data-clearing window and the statement console against a fresh database. The clearing
 * window lists seven tables as tick boxes in the order counts() reads them, and ticking the
 * archives row ticks its four record tables. Its OK button asks first, then deletes the ticked
 * tables so that either all go or none do. The console runs typed SQL and reports into its result
 * box: errors as the engine's text, changes as row counts, and selected rows in a read-only grid.
 */
#include "MaintenanceFixture.h"

#include "maintenance/MaintenanceTexts.h"
#include "maintenance/ui/TDlgZhiXingSQL.h"
#include "maintenance/ui/TFrmDataClear.h"
#include "platform/ui/DataGrid.h"
#include "support/ui/WindowTools.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class ClearingWindowTest : public MaintenanceWindowTest {
protected:
    // One archive with one record in each detail table, a class and a coded list entry.
    void addArchiveWithRecords()
    {
        db().execute("insert into t_Files(F_code,F_name,F_DAtype,F_mainID) values('A1','甲','\\\\文书档案\\发文',1)");
        // Each detail row points at F_mainID 1, the main ID given to the archive above, so every
        // record table holds one linked row.
        for (const char* table : {"t_JYrec", "t_TPrec", "t_FJrec", "t_TXrec"})
            db().execute(QStringLiteral("insert into %1(F_mainID) values(1)").arg(QString::fromLatin1(table)));
        db().execute("insert into t_treecode(F_code,F_name,F_likecode,F_flag) values('001','文书档案','\\\\文书档案','type')");
        addCode("办公室");
    }
    static QVector<bool> ticks(const TFrmDataClear& window)
    {
        QVector<bool> ticked;
        for (int row = 0; row < window.choiceList()->count(); ++row)
            ticked << (window.choiceList()->item(row)->checkState() == Qt::Checked);
        return ticked;
    }
    static void setTicked(TFrmDataClear& window, int row, bool ticked)
    {
        window.choiceList()->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    QVector<int> counts()
    {
        QVector<int> result;
        // This order matches the rows of the choice list, so a position in counts lines up with
        // the tick row of the same index.
        for (const char* table : {"t_Files", "t_JYrec", "t_TPrec", "t_FJrec", "t_TXrec", "t_treecode", "t_code"})
            result << count(QString::fromLatin1(table));
        return result;
    }
};

}

TEST_F(ClearingWindowTest, ArchivesTickTheirRecordsAlongAndAllAndNoneTickEverything)
{
    TFrmDataClear window(data);
    EXPECT_EQ(window.windowTitle(), "数据清理");
    EXPECT_EQ(ticks(window), QVector<bool>(7, false));
    // Ticking the archives row also ticks rows 1 to 4; unticking it later leaves the other rows as
    // they are.
    setTicked(window, 0, true);
    EXPECT_EQ(ticks(window), QVector<bool>({true, true, true, true, true, false, false}));
    setTicked(window, 2, false);
    setTicked(window, 0, false);
    EXPECT_EQ(ticks(window), QVector<bool>({false, true, false, true, true, false, false})) << "unticking changes nothing else";
    window.allButton()->click();
    EXPECT_EQ(ticks(window), QVector<bool>(7, true));
    window.noneButton()->click();
    EXPECT_EQ(ticks(window), QVector<bool>(7, false));
}

TEST_F(ClearingWindowTest, NothingTickedStillAsksAndReportsSuccess)
{
    addArchiveWithRecords();
    const QVector<int> before = counts();
    TFrmDataClear window(data);
    QSignalSpy cleared(&window, &TFrmDataClear::cleared);
    seams.messages.answers = {MessYes};
    // Even with nothing ticked the question is asked, success is reported and cleared fires once.
    window.okButton()->click();
    EXPECT_EQ(seams.messages.texts(), QStringList({MaintenanceTexts::kClearQuestion, MaintenanceTexts::kCleared}));
    EXPECT_EQ(counts(), before);
    EXPECT_EQ(cleared.count(), 1);
}

TEST_F(ClearingWindowTest, ArchivesTickedAndImagesUntickedKeepTheImagesAndNoClearsNothing)
{
    addArchiveWithRecords();
    TFrmDataClear window(data);
    showActive(window);
    setTicked(window, 0, true);
    setTicked(window, 2, false);
    // No to the question leaves every table as it was.
    seams.messages.answers = {MessNo};
    window.okButton()->click();
    EXPECT_EQ(counts(), QVector<int>({1, 1, 1, 1, 1, 1, count("t_code")}));

    seams.messages.clear();
    seams.messages.answers = {MessYes};
    window.okButton()->click();
    EXPECT_TRUE(seams.messages.saw(MaintenanceTexts::kCleared));
    // Archives ticked with row 2 unticked: t_Files and three record tables are emptied, while
    // t_TPrec and the unticked t_treecode keep their row.
    EXPECT_EQ(counts().mid(0, 6), QVector<int>({0, 0, 1, 0, 0, 1}));
    EXPECT_TRUE(window.isVisible()) << "the window stays";
    EXPECT_EQ(ticks(window), QVector<bool>({true, true, false, true, true, false, false})) << "the ticks stay";
}

TEST_F(ClearingWindowTest, AFailingTableClearsNothingAndSaysSo)
{
    addArchiveWithRecords();
    // The trigger makes every delete on t_code abort. Since every count still matches before, the
    // deletes on the other ticked tables did not stay either.
    db().execute("create trigger keep_codes before delete on t_code begin select raise(abort, 'kept'); end");
    const QVector<int> before = counts();
    TFrmDataClear window(data);
    window.allButton()->click();
    seams.messages.answers = {MessYes};
    window.okButton()->click();
    EXPECT_EQ(seams.messages.texts(), QStringList({MaintenanceTexts::kClearQuestion, MaintenanceTexts::kClearFailed}));
    EXPECT_EQ(counts(), before);
}

namespace {

class ConsoleWindowTest : public MaintenanceWindowTest {
protected:
    void run(const QString& statement)
    {
        // Sets the statement text and clicks run, as an operator would.
        console.statementBox()->setPlainText(statement);
        console.runButton()->click();
    }
    QString result() const { return console.resultBox()->toPlainText(); }

    TDlgZhiXingSQL console{data};
};

}

TEST_F(ConsoleWindowTest, BlanksDoNothingAndAMalformedStatementShowsTheEnginesText)
{
    // The preset text shows whether a run touched the result box at all.
    console.resultBox()->setPlainText("earlier");
    run("  \n\t \n ");
    EXPECT_EQ(result(), "earlier");

    // The misspelt statement fails in the engine, and its error text must land in the result box,
    // not in a message box.
    run("selct * form t_code");
    EXPECT_TRUE(result().contains("syntax error")) << result().toStdString();
    EXPECT_EQ(console.statementBox()->toPlainText(), "selct * form t_code") << "the statement stays for mending";
    EXPECT_TRUE(seams.messages.messages.empty()) << "no message box";
    EXPECT_FALSE(console.rowsGrid()->isVisibleTo(&console));
}

TEST_F(ConsoleWindowTest, ChangesAreCountedAndRowsShownBelowTheResult)
{
    addCode("办公室");
    addCode("财务部");
    // Both gddept rows are changed, so the result reports two rows. A statement that returns no
    // rows keeps the grid hidden.
    run("update t_code\nset F_name = F_name || 'x'\nwhere F_type = 'gddept'");
    EXPECT_EQ(result(), MaintenanceTexts::kStatementSucceeded + "\n" + MaintenanceTexts::rowsChanged(2));
    EXPECT_FALSE(console.rowsGrid()->isVisibleTo(&console));

    // The select shows its rows in the grid below the result. The second row reads 财务部x because of
    // the update above.
    run("select F_name from t_code where F_type = 'gddept' order by F_ID");
    EXPECT_EQ(result(), MaintenanceTexts::kStatementSucceeded + "\n" + MaintenanceTexts::rowsReturned(2, 1000));
    EXPECT_TRUE(console.rowsGrid()->isVisibleTo(&console));
    EXPECT_EQ(console.rowsGrid()->model()->rowCount(), 2);
    EXPECT_EQ(console.rowsGrid()->model()->index(1, 0).data().toString(), "财务部x");
    EXPECT_FALSE(console.rowsGrid()->model()->flags(console.rowsGrid()->model()->index(0, 0)) & Qt::ItemIsEditable) << "read-only";
}
