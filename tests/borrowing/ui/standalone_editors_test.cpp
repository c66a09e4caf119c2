// The editors of the records windows: the archive from the picker, a change
// that moves the record to another archive.

#include "borrowing/RecordsData.h"

#include "archive/ui/PickedArchiveGroup.h"
#include "archive/ui/TDlgDangAnXz.h"
#include "archive/ui/TfrmDAFJedit1.h"
#include "archive/ui/TfrmDAFJman.h"
#include "borrowing/ui/TfrmJYJLedit1.h"
#include "borrowing/ui/TfrmJYJLman.h"
#include "platform/ui/DateBox.h"
#include "support/ui/WindowTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

class StandAloneEditorTest : public RecordsDataTest {
protected:
    StandAloneEditorTest()
    {
        // Archive 1 gets a department, a place and the 1900-08-14 filing date, which the editor
        // shows blank.
        addArchive({"HT-001", "Alpha 合同", 1, "财务部", "一号库房", "1900-08-14"});
        addArchive({"HT-002", "Beta 报告", 2});
    }
    // The picker, when it opens, finds the code and confirms.
    static void pickWhenAsked(const QString& code)
    {
        // The handler has to be set up before pickButton is clicked, since the picker then runs
        // modally and blocks the click until it closes.
        whenModal<TDlgDangAnXz>([code](TDlgDangAnXz& picker) {
            typeText(picker.codeBox(), code);
            picker.findChild<QPushButton*>("btnOK")->click();
        });
    }
    // Resetting window destroys the previous window; the new one is held through the RecordsWindow
    // base like the others.
    template <typename Window>
    Window& openWindow()
    {
        auto* shown = new Window(data);
        window.reset(shown);
        showActive(*shown);
        return *shown;
    }
    QString stored(const QString& statement) { return data.connection().scalar(statement).toString(); }

    std::unique_ptr<RecordsWindow> window;
};

}

TEST_F(StandAloneEditorTest, ANewBorrowingIsRefusedUntilAnArchiveIsPicked)
{
    openWindow<TfrmJYJLman>();
    TfrmJYJLedit1 editor(data, window->list(), window.get());
    // Add mode starts with no archive, shown by group key -1, and the focus in the archive code
    // box; continuous adding is unticked here.
    editor.prepare(RecordEditor::Add);
    showActive(editor);
    EXPECT_EQ(editor.windowTitle(), "档案借阅 - 新增");
    for (QCheckBox* box : editor.findChildren<QCheckBox*>()) {
        if (box->text() == "连续新增")
            EXPECT_FALSE(box->isChecked()) << "连续新增 unticked";
    }
    EXPECT_EQ(editor.archiveGroup()->groupKey(), -1);
    EXPECT_EQ(QApplication::focusWidget(), editor.archiveGroup()->codeBox());

    // OK without an archive is refused with a notice before anything is written.
    editor.findChild<QPushButton*>("btnOK")->click();
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    EXPECT_EQ(seams.messages.messages[0].text, "档案名称不能为空！");
    EXPECT_EQ(seams.messages.messages[0].kind, MessNotice);
    EXPECT_EQ(stored("select count(*) from t_JYrec"), "0");

    pickWhenAsked("HT-001");
    // Picking HT-001 fills the group from archive 1: key 1, its name and a blank filing date.
    editor.archiveGroup()->pickButton()->click();
    EXPECT_EQ(editor.archiveGroup()->groupKey(), 1);
    EXPECT_EQ(editor.archiveGroup()->nameBox()->text(), "Alpha 合同");
    EXPECT_EQ(editor.findChild<QLineEdit*>("edtGDdate")->text(), "") << "the empty filing date";
    EXPECT_EQ(editor.findChild<QLineEdit*>("edtDAnum")->text(), "3");
    EXPECT_EQ(editor.findChild<QComboBox*>("cbJYemp")->count(), 0) << "free text, no list";
    editor.findChild<QComboBox*>("cbJYemp")->setEditText("张三");
    // The save stores archive 1 and today's entry date, then adds the row to the window's list and
    // makes it current.
    editor.findChild<QPushButton*>("btnOK")->click();
    EXPECT_EQ(stored("select F_mainID || '/' || F_JYemp || '/' || F_editDate from t_JYrec"), "1/张三/2026-12-11");
    EXPECT_EQ(texts(window->list(), "F_JYemp"), QStringList({"张三"})) << "the window's list shows the new borrowing";
    EXPECT_EQ(window->list().currentRow(), 0);
}

TEST_F(StandAloneEditorTest, ChangingTheArchiveMovesTheBorrowingAndKeepsItsEntryDate)
{
    addBorrowing({1, "2026-12-02", "李四"});
    openWindow<TfrmJYJLman>();
    TfrmJYJLedit1 editor(data, window->list(), window.get());
    // Modify opens on the window's current row, the one borrowing of archive 1.
    editor.prepare(RecordEditor::Modify);
    showActive(editor);
    EXPECT_EQ(editor.windowTitle(), "档案借阅 - 修改");
    EXPECT_EQ(editor.archiveGroup()->codeBox()->text(), "HT-001");
    pickWhenAsked("HT-002");
    editor.archiveGroup()->pickButton()->click();
    // Picking HT-002 and saving moves the borrowing to archive 2 and keeps its entry date, not
    // today.
    editor.findChild<QPushButton*>("btnOK")->click();
    EXPECT_EQ(stored("select F_mainID || '/' || F_JYemp || '/' || F_editDate from t_JYrec"), "2/李四/2026-12-02");
    EXPECT_EQ(texts(window->list(), "F_code"), QStringList({"HT-002"}));
}

TEST_F(StandAloneEditorTest, AnAttachmentsRemarksChangedRewriteItsArchiveAndDateButNotItsContent)
{
    addAttachment(2, "2026-11-30", "合同扫描", ".pdf", "张三", QByteArray("stored content"));
    openWindow<TfrmDAFJman>();
    // Lifting the lower date limit brings last month's attachment into the list the editor works
    // on.
    window->fromBox()->setChecked(false);
    TfrmDAFJedit1 editor(data, window->list(), window.get());
    editor.prepare(RecordEditor::Modify);
    showActive(editor);
    EXPECT_TRUE(editor.findChild<QLineEdit*>("edtFilePos")->isReadOnly()) << "set by the browse button alone";
    EXPECT_EQ(editor.archiveGroup()->groupKey(), 2);
    editor.findChild<QPlainTextEdit*>("memo1")->setPlainText("已核对");
    // Saving a remarks change keeps archive 2 and the stored file content, but rewrites the entry
    // date to today.
    editor.findChild<QPushButton*>("btnOK")->click();
    EXPECT_EQ(stored("select F_mainID || '/' || F_memo1 || '/' || F_editDate || '/' || F_fileOLE from t_FJrec"),
              "2/已核对/2026-12-11/stored content");
}
