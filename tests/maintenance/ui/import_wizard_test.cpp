/*
 * Drives the import wizard through its four pages, numbered 0 to 3, feeding it CSV sheets written
 * beside the program. Outcomes are read from the scripted message, file-dialog and desktop seams
 * and from the database. The fixture constructor shows the wizard, so each test starts on page 0.
 * reachReview clicks Next three times to land on the review page, whose records the helpers read
 * by field name. Messages are compared as whole lists, so a test clears seams.messages before the
 * action it checks whenever earlier steps may have spoken.
 */
#include "MaintenanceFixture.h"

#include "db/ui/TDLGeditCurList.h"
#include "maintenance/MaintenanceTexts.h"
#include "maintenance/ui/TfrmExcelImport.h"
#include "platform/ui/DataGrid.h"
#include "support/ui/WindowTools.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace {

// One header row and four data rows. The headers match the captions that the mapping proposals
// name, so reachReview with this sheet yields four review records in the order A1 to A4 with the
// mapping as proposed.
const QByteArray kSheet = "档案编号,档案名称,归档日期,备注\n"
                          "A1,甲,2026-01-05,一\n"
                          "A2,乙,2026-01-06,二\n"
                          "A3,丙,2026-01-07,三\n"
                          "A4,丁,2026-01-08,四\n";

class ImportWizardTest : public MaintenanceWindowTest {
protected:
    // The wizard member is built after the base fixture, whose data it takes, so it is ready
    // before this body shows and activates it.
    ImportWizardTest() { showActive(wizard); }

    // Creates or overwrites the named file in the program's folder and returns its path. The QFile
    // closes when it leaves scope, so the content is on disk before the wizard reads it.
    // EXPECT_TRUE is used because ASSERT_* cannot appear in a function that returns a value.
    QString writeSheet(const QString& name, const QByteArray& content)
    {
        const QString path = program.file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // On the review page with the sheet's rows, the mapping as proposed.
    void reachReview(const QByteArray& content = kSheet)
    {
        wizard.sourceBox()->setText(writeSheet("archives.csv", content));
        // Three clicks go from page 0 to page 3. On failure the assertion prints every message
        // shown, so a page that refused to advance shows why.
        for (int step = 1; step <= 3; ++step)
            wizard.nextButton()->click();
        ASSERT_EQ(wizard.step(), 3) << seams.messages.texts().join("|").toStdString();
    }
    QComboBox* mappingChoice(const QString& caption) const
    {
        // Finds the mapping row whose caption cell in column 0 equals caption and returns the
        // combo box in column 1. With no such row it records a failure and returns nullptr.
        for (int row = 0; row < wizard.mappingGrid()->rowCount(); ++row) {
            if (wizard.mappingGrid()->item(row, 0)->text() == caption)
                return qobject_cast<QComboBox*>(wizard.mappingGrid()->cellWidget(row, 1));
        }
        ADD_FAILURE() << "no mapping row " << caption.toStdString();
        return nullptr;
    }
    QString reviewText(int row, const QString& field) const
    {
        // Looks up the field's column and checks the row against the record count before reading.
        // A bad row or an unknown field records a failure and yields an empty string, which tests
        // cannot tell from an empty value.
        const int column = wizard.reviewRows().fieldIndex(field);
        if (row >= wizard.reviewRows().recordCount() || column < 0) {
            ADD_FAILURE() << "no review row " << row << " of " << wizard.reviewRows().recordCount() << " or field " << field.toStdString();
            return {};
        }
        return wizard.reviewRows().text(row, wizard.reviewRows().fieldIndex(field));
    }
    QStringList importedCodes()
    {
        QStringList codes;
        DataSet rows;
        // Ordering by F_ID gives insertion order, so the expected lists read in the order the rows
        // were written.
        db().load("select F_code from t_Files order by F_ID", rows);
        for (int row = 0; row < rows.recordCount(); ++row)
            codes << rows.text(row, 0);
        return codes;
    }

    TfrmExcelImport wizard{data, "t_Files"};
};

}

TEST_F(ImportWizardTest, OpensOnThePreparationPageAndTheSourceDialogOffersEveryReadableKind)
{
    EXPECT_EQ(wizard.windowTitle(), "Excel 数据导入");
    EXPECT_EQ(wizard.step(), 0);
    EXPECT_FALSE(wizard.backButton()->isEnabled());
    EXPECT_EQ(wizard.nextButton()->text(), "下一步");
    EXPECT_EQ(wizard.sampleBox()->text(), program.file("sample1.xls"));

    // Queues the path that the scripted file dialog returns on its next request. The click must
    // consume it, put it in the source box and ask for xls, xlsx and csv in its filter.
    seams.files.answers = {program.file("chosen.xlsx")};
    wizard.sourceOpenButton()->click();
    ASSERT_EQ(seams.files.requests.size(), 1u);
    EXPECT_EQ(seams.files.requests[0].title, MaintenanceTexts::kSourceDialogTitle);
    for (const char* kind : {"*.xls", "*.xlsx", "*.csv"})
        EXPECT_TRUE(seams.files.requests[0].filter.contains(kind)) << kind;
    EXPECT_EQ(wizard.sourceBox()->text(), program.file("chosen.xlsx"));
}

TEST_F(ImportWizardTest, TheSampleOpensWithTheDesktopOrIsReportedMissing)
{
    // The content does not matter; the file only has to exist beside the program for the sample
    // button to hand it to the desktop.
    writeSheet("sample1.xls", "sample");
    wizard.sampleOpenButton()->click();
    EXPECT_TRUE(seams.messages.texts().isEmpty());
    EXPECT_EQ(seams.desktop.opened, QStringList{program.file("sample1.xls")}) << "the sample lies beside the program";

    QFile::remove(program.file("sample1.xls"));
    // Cleared so the second click is judged on its own: it must give exactly the missing-sample
    // message and open nothing.
    seams.desktop.opened.clear();
    wizard.sampleOpenButton()->click();
    EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::kSampleMissing});
    EXPECT_TRUE(seams.desktop.opened.isEmpty());
}

TEST_F(ImportWizardTest, AMissingOrUnreadableSourceGoesBackToTheFirstPage)
{
    // The three cases are an empty source, a path that does not exist, and an .xlsx file holding
    // plain text. Each must give exactly the choose-source message and stay on page 0 with Back
    // disabled.
    for (const QString& source : {QString(), program.file("none.xls"), writeSheet("text.xlsx", "just text")}) {
        SCOPED_TRACE(source.toStdString());
        seams.messages.clear();
        wizard.sourceBox()->setText(source);
        wizard.nextButton()->click();
        EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::kChooseSource});
        EXPECT_EQ(wizard.step(), 0);
        EXPECT_FALSE(wizard.backButton()->isEnabled());
    }
}

TEST_F(ImportWizardTest, TheSheetIsPreviewedAndItsColumnsAreOfferedForTheMapping)
{
    wizard.sourceBox()->setText(writeSheet("archives.csv", kSheet));
    wizard.nextButton()->click();
    EXPECT_EQ(wizard.step(), 1);
    EXPECT_EQ(wizard.sheetBox()->count(), 1);
    EXPECT_EQ(wizard.sheetBox()->currentText(), "archives");
    // Four preview rows means the header row is not counted as data. The sheet box offers one
    // sheet named after the file's base name.
    EXPECT_EQ(wizard.previewGrid()->model()->rowCount(), 4);
    EXPECT_EQ(wizard.previewGrid()->columnWidth(0), 75);
    EXPECT_TRUE(wizard.backButton()->isEnabled());

    wizard.nextButton()->click();
    EXPECT_EQ(wizard.step(), 2);
    QComboBox* code = mappingChoice("档案编号");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->currentText(), "档案编号") << "the proposal of cfg_import";
    EXPECT_EQ(mappingChoice("档案分类")->currentText(), "") << "a proposal naming no column of the sheet is left out";
    QStringList offered;
    for (int i = 0; i < code->count(); ++i)
        offered << code->itemText(i);
    // The offered choices are an empty entry first, then the sheet's headers in their order.
    EXPECT_EQ(offered, QStringList({"", "档案编号", "档案名称", "归档日期", "备注"}));
}

TEST_F(ImportWizardTest, BackFromTheReviewReloadsTheMappingAndDiscardsTheChoices)
{
    reachReview();
    EXPECT_EQ(wizard.nextButton()->text(), "完成");
    wizard.backButton()->click();
    ASSERT_EQ(wizard.step(), 2);
    // Clearing a choice holds for the review just built. Going back reloads the proposals from
    // cfg_import and discards the change.
    mappingChoice("档案名称")->setCurrentText("");
    wizard.nextButton()->click();
    EXPECT_EQ(reviewText(0, "F_name"), "") << "the choice holds for this review";
    wizard.backButton()->click();
    EXPECT_EQ(mappingChoice("档案名称")->currentText(), "档案名称") << "reloaded from cfg_import";

    // A typed column name the sheet lacks makes the review report fieldFailed for that name and
    // build no records. The stored proposal in cfg_import stays unchanged.
    mappingChoice("档案名称")->setCurrentText("名称");
    seams.messages.clear();
    wizard.nextButton()->click();
    EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::fieldFailed("名称")}) << "a typed column the sheet lacks";
    EXPECT_EQ(wizard.reviewRows().recordCount(), 0);
    EXPECT_EQ(db().scalar("select F_Field from cfg_import where S_Field = 'F_name'").toString(), "档案名称") << "never written back";
}

TEST_F(ImportWizardTest, AMappingWithEveryFieldEmptyBuildsNoRows)
{
    wizard.sourceBox()->setText(writeSheet("archives.csv", kSheet));
    wizard.nextButton()->click();
    wizard.nextButton()->click();
    // Sets every mapping row to the empty choice. The review then has zero records, and Finish
    // reports that there is nothing to import without writing.
    for (int row = 0; row < wizard.mappingGrid()->rowCount(); ++row)
        qobject_cast<QComboBox*>(wizard.mappingGrid()->cellWidget(row, 1))->setCurrentText("");
    wizard.nextButton()->click();
    EXPECT_EQ(wizard.reviewRows().recordCount(), 0);
    wizard.nextButton()->click();
    EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::kNothingToImport});
    EXPECT_EQ(count("t_Files"), 0);
}

TEST_F(ImportWizardTest, ASheetOfOneDataRowIsBuiltAndTheProgressBarIsHiddenAfterwards)
{
    // A sheet with a single data row still builds one record. The progress bar used while building
    // is hidden again and Next is enabled.
    reachReview("档案编号,档案名称\nA1,甲\n");
    EXPECT_EQ(wizard.reviewRows().recordCount(), 1);
    EXPECT_EQ(reviewText(0, "F_code"), "A1");
    EXPECT_FALSE(wizard.progressBar()->isVisible());
    EXPECT_TRUE(wizard.nextButton()->isEnabled());
}

TEST_F(ImportWizardTest, BatchModifySetsTheColumnInExactlyTheSelectedRows)
{
    reachReview();
    DataGrid* grid = wizard.reviewGrid();
    const int column = grid->columnOfField("F_memo1");
    ASSERT_GE(column, 0);

    // With no rows selected, batchModify only asks for a selection first.
    grid->clearSelection();
    wizard.batchModify();
    EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::kSelectRowsFirst});

    for (int row : {0, 2, 3})
        grid->selectionModel()->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell to the memo column without touching the row selection. The
    // dialog is expected to start with that column's field name as its text.
    grid->selectionModel()->setCurrentIndex(grid->model()->index(3, column), QItemSelectionModel::NoUpdate);
    QString initial;
    // Handles the next TDLGeditCurList shown modally: it records the line edit's initial text,
    // types X and accepts. Rows 0, 2 and 3 then take X, while row 1 keeps its sheet value.
    whenModal<TDLGeditCurList>([&initial](TDLGeditCurList& dialog) {
        QLineEdit* text = dialog.findChild<QLineEdit*>();
        initial = text->text();
        text->setText("X");
        dialog.accept();
    });
    wizard.batchModify();
    EXPECT_EQ(initial, "F_memo1") << "the field name is the initial text";
    EXPECT_EQ(QStringList({reviewText(0, "F_memo1"), reviewText(1, "F_memo1"), reviewText(2, "F_memo1"), reviewText(3, "F_memo1")}),
              QStringList({"X", "二", "X", "X"}));
}

TEST_F(ImportWizardTest, DeletingSelectedRowsAsksAndAnythingButNoDeletes)
{
    reachReview();
    DataGrid* grid = wizard.reviewGrid();
    grid->clearSelection();
    for (int row : {1, 2})
        grid->selectionModel()->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // No keeps all four records after the question is asked. Yes removes the selected rows 1 and
    // 2, leaving A1 and A4.
    seams.messages.answers = {MessNo};
    wizard.deleteSelectedRows();
    EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::kDeleteSelectedRows});
    EXPECT_EQ(wizard.reviewRows().recordCount(), 4);
    seams.messages.answers = {MessYes};
    wizard.deleteSelectedRows();
    ASSERT_EQ(wizard.reviewRows().recordCount(), 2);
    EXPECT_EQ(reviewText(1, "F_code"), "A4");
}

TEST_F(ImportWizardTest, FinishWritesEveryRowWithItsGroupKeyAndEndsTheWizard)
{
    // A row already in the table with group key 0. After the import it must keep that key, while
    // each imported row gets its own F_ID as F_mainID.
    db().execute("insert into t_Files(F_code,F_name,F_mainID) values('OLD','旧',0)");
    reachReview();
    wizard.nextButton()->click();
    EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::kImported});
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(importedCodes(), QStringList({"OLD", "A1", "A2", "A3", "A4"}));
    EXPECT_EQ(db().scalar("select count(*) from t_Files where F_code like 'A%' and F_mainID = F_ID").toInt(), 4);
    EXPECT_EQ(db().scalar("select F_mainID from t_Files where F_code = 'OLD'").toInt(), 0) << "an older archive is left alone";
    // The filing date is stored as the text read from the sheet.
    EXPECT_EQ(db().scalar("select F_GDdate from t_Files where F_code = 'A3'").toString(), "2026-01-07");
}

TEST_F(ImportWizardTest, AFailedWriteLeavesNothingAndTheRetryWritesEveryRowOnce)
{
    // Aborts the insert of A3 only. The whole write must then roll back, so A1 and A2 are gone
    // too, and the wizard stays on the review for a retry. After the trigger is dropped, the retry
    // writes each row exactly once.
    db().execute("create trigger refuse_a3 before insert on t_Files when new.F_code = 'A3' begin select raise(abort, 'refused'); end");
    reachReview();
    wizard.nextButton()->click();
    EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::kImportFailed});
    EXPECT_EQ(wizard.step(), 3) << "the review stays for a retry";
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(count("t_Files"), 0) << "the rows before the failing one are not left behind";

    db().execute("drop trigger refuse_a3");
    seams.messages.clear();
    wizard.nextButton()->click();
    EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::kImported});
    EXPECT_EQ(importedCodes(), QStringList({"A1", "A2", "A3", "A4"}));
}

TEST_F(ImportWizardTest, AValueThatDoesNotFitIsShownWithItsRowAndColumnAndNothingIsWritten)
{
    // The third column's value in the second data row cannot fit its numeric field. The one
    // message names the caption and row 2, and only record 1 is marked in F_SZ1.
    reachReview("档案编号,档案名称,数值项一\nA1,甲,2\nA2,乙,十二\n");
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    EXPECT_TRUE(seams.messages.messages[0].text.startsWith(MaintenanceTexts::fieldFailed("数值项一")));
    EXPECT_TRUE(seams.messages.messages[0].text.contains("第 2 行")) << seams.messages.messages[0].text.toStdString();
    EXPECT_TRUE(wizard.isMarked(1, wizard.reviewRows().fieldIndex("F_SZ1")));
    EXPECT_FALSE(wizard.isMarked(0, wizard.reviewRows().fieldIndex("F_SZ1")));

    seams.messages.clear();
    wizard.nextButton()->click();
    EXPECT_EQ(count("t_Files"), 0);
    EXPECT_EQ(wizard.step(), 3);

    // Editing through the review grid's model clears the mark. Finish then writes both rows.
    wizard.reviewGrid()->model()->setData(wizard.reviewGrid()->model()->index(1, wizard.reviewGrid()->columnOfField("F_SZ1")),
                                          "3");
    EXPECT_FALSE(wizard.isMarked(1, wizard.reviewRows().fieldIndex("F_SZ1"))) << "a mended value loses its mark";
    seams.messages.clear();
    wizard.nextButton()->click();
    EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::kImported});
    EXPECT_EQ(importedCodes(), QStringList({"A1", "A2"}));
}

TEST_F(ImportWizardTest, StopWhileReadingStaysOnTheFirstPageAndStopWhileWritingWritesNothing)
{
    // 3000 rows make reading and writing report progress beyond zero, giving the handler below a
    // moment to stop mid-way.
    QByteArray many = "档案编号,档案名称\n";
    for (int i = 0; i < 3000; ++i)
        many += "B" + QByteArray::number(i) + ",名称" + QByteArray::number(i) + "\n";
    bool stopOnProgress = true;
    // Clicks Stop on the first nonzero progress while stopOnProgress is set. The flag is captured
    // by reference and toggled between phases. Tying the connection to the wizard ends it with the
    // wizard.
    QObject::connect(wizard.progressBar(), &QProgressBar::valueChanged, &wizard, [&](int value) {
        if (stopOnProgress && value > 0)
            wizard.stopButton()->click();
    });

    wizard.sourceBox()->setText(writeSheet("many.csv", many));
    wizard.nextButton()->click();
    // A stopped read stays on page 0, hides Stop and enables Next again. A stopped write reports
    // cancellation, writes nothing and keeps the review open.
    EXPECT_EQ(wizard.step(), 0) << "the reading was stopped";
    EXPECT_TRUE(wizard.stopButton()->isHidden());
    EXPECT_TRUE(wizard.nextButton()->isEnabled());

    stopOnProgress = false;
    for (int step = 1; step <= 3; ++step)
        wizard.nextButton()->click();
    ASSERT_EQ(wizard.step(), 3);
    ASSERT_EQ(wizard.reviewRows().recordCount(), 3000);
    stopOnProgress = true;
    wizard.nextButton()->click();
    EXPECT_EQ(seams.messages.texts(), QStringList{MaintenanceTexts::kImportCancelled});
    EXPECT_EQ(count("t_Files"), 0) << "a stopped import writes nothing";
    EXPECT_EQ(wizard.step(), 3);
    EXPECT_TRUE(wizard.isVisible());
}
