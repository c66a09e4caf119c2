/*
 * Tests the main window's detail area: four record kinds (borrowing, scanned pictures,
 * attachments, reminders), each with a tab page, its own rows, a remarks box and a set of actions.
 * The DetailPaneTest fixture builds the window and offers helpers to add archives and detail rows,
 * choose a kind, look up actions by object name and read grid texts. In these tests kind n is
 * shown on page n − 1. Rights come from OperLimit rows joined to Limits by code, and the visible
 * commands, the kind list and read-only remarks follow from them. Message answers and desktop file
 * openings are recorded through the fixture's seams.
 */
#include "main/ui/DetailFixture.h"

#include "admin/ui/WindowRights.h"
#include "main/DetailTexts.h"
#include "main/ui/DetailArea.h"

#include <QMenu>
#include <QTabWidget>

namespace {

class DetailPanesTest : public DetailPaneTest {
protected:
    // An operator holding only the given rights, logged in on the shown window.
    void logInWithRights(const QString& name, const QStringList& codes)
    {
        for (const QString& code : codes)
            data.connection().execute("insert into OperLimit(F_OperName,F_lmtName) select :name, F_name from Limits where F_code = :code",
                                      {{"name", name}, {"code", code}});
        Session::current().operatorName = name;
        window->applyRights();
        window->detailArea()->fillKinds();
    }
    // QStringList::value gives an empty string when fewer than index + 1 messages were recorded.
    QString message(int index = 0) const { return seams.messages.texts().value(index); }
};

TEST_F(DetailPanesTest, EachKindShowsItsOwnCommands)
{
    addArchive({.code = "A1", .name = "甲"});
    showWindow();
    // All four kinds are listed and kind 1 is chosen as soon as the window is shown.
    EXPECT_EQ(kindEntries(), QStringList({"借阅记录", "档案扫描", "档案附件", "档案提醒"}));
    EXPECT_EQ(window->detailArea()->currentKind(), 1) << "the first kind is chosen when the window is shown";
    // These four actions belong to the borrowing page and are hidden on the scans page, which
    // shows Action907 instead.
    for (const char* name : {"Action904", "Action905", "Action906", "Action31"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_FALSE(shown("Action907"));

    chooseKind("档案扫描");
    EXPECT_EQ(child<QTabWidget>("pgDetail")->currentIndex(), 1);
    for (const char* name : {"Action904", "Action905", "Action906", "Action31"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("Action907"));

    chooseKind("档案附件");
    EXPECT_FALSE(shown("Action907"));
    EXPECT_TRUE(shown("Action904"));
    EXPECT_TRUE(seams.messages.messages.empty()) << message().toStdString();
}

TEST_F(DetailPanesTest, TheDetailCommandsFollowTheOperatorsRights)
{
    showWindow();
    // With only these six rights, the borrowing page shows Action904 and Action31 but not
    // Action905 or Action906.
    logInWithRights("clerk", {"208", "901", "902", "903", "204", "301"});
    chooseKind("借阅记录");
    EXPECT_TRUE(shown("Action904"));
    EXPECT_TRUE(shown("Action31"));
    EXPECT_FALSE(shown("Action905"));
    EXPECT_FALSE(shown("Action906"));
    chooseKind("档案扫描");
    EXPECT_FALSE(shown("Action907")) << "renaming a picture needs right 907 like every other command its right";
    // Page index 2 is the attachment page; without its right its tab is hidden.
    EXPECT_FALSE(child<QTabWidget>("pgDetail")->isTabVisible(2)) << "no right 209: no attachment page either";
}

TEST_F(DetailPanesTest, TabsChooseTheirKind)
{
    addArchive({.code = "A1", .name = "甲"});
    addReminder(1, "2026-12-20", "续借");
    showWindow();
    // Clicking page index 3 chooses kind 4 and opens its rows, here the single reminder.
    child<QTabWidget>("pgDetail")->setCurrentIndex(3);
    EXPECT_EQ(window->detailArea()->currentKind(), 4);
    EXPECT_EQ(rows(4).recordCount(), 1) << "the page clicked shows its rows";
}

TEST_F(DetailPanesTest, TheBorrowingGridShowsEmptyDatesBlank)
{
    addArchive({.code = "A1", .name = "甲"});
    addBorrowing(1, {.borrowed = "2026-03-01"});
    // A borrowed date of 1900-08-14 is shown blank, the same as a missing date. Each date column
    // is blanked by its own value, not by the row's other dates.
    addBorrowing(1, {.borrowed = "1900-08-14", .due = "2026-04-01", .returned = "2026-03-20"});
    showWindow();
    EXPECT_EQ(gridColumnTexts(1, "F_JYdate"), QStringList({"2026-03-01", ""}));
    EXPECT_EQ(gridColumnTexts(1, "F_GHqiXian"), QStringList({"", "2026-04-01"})) << "each date by its own value";
    EXPECT_EQ(gridColumnTexts(1, "F_GHdate"), QStringList({"", "2026-03-20"}));
}

TEST_F(DetailPanesTest, TheDetailRowsFollowTheCurrentArchive)
{
    addArchive({.code = "A1", .name = "甲"});
    addArchive({.code = "A2", .name = "乙"});
    addBorrowing(1, {.department = "甲的部门"});
    addBorrowing(2, {.department = "乙的部门"});
    addAttachment(2, "乙.txt", "乙");
    showWindow();
    EXPECT_EQ(gridColumnTexts(1, "F_JYdept"), QStringList({"甲的部门"}));
    // selectArchive(1) moves to the second archive, and the borrowing grid follows it.
    selectArchive(1);
    EXPECT_EQ(gridColumnTexts(1, "F_JYdept"), QStringList({"乙的部门"}));
    // Attachments were never chosen, so their query is not yet open.
    EXPECT_FALSE(static_cast<Query&>(rows(3)).isActive()) << "a kind not chosen is not opened";
    window->openAllDetails();
    EXPECT_EQ(rows(3).recordCount(), 1);
    // The attachment rows are loaded without their stored file content.
    EXPECT_EQ(rows(3).fieldIndex("F_fileOLE"), -1) << "the content stays in the database";
    selectArchive(0);
    // Every kind that is open follows the archive, not only the one shown.
    EXPECT_EQ(rows(3).recordCount(), 0) << "every open kind follows";

    int runs = 0;
    // Counts how often the borrowing rows are opened while the current archive changes three
    // times.
    QObject::connect(&static_cast<Query&>(rows(1)), &Query::opened, [&runs] { ++runs; });
    for (int row : {1, 0, 1})
        window->archives().setCurrentRow(row);
    // The panes follow only after events are processed, so one query runs, for the archive current
    // at that moment, and the rows passed over in between are never opened.
    QCoreApplication::processEvents();
    EXPECT_EQ(gridColumnTexts(1, "F_JYdept"), QStringList({"乙的部门"}));
    EXPECT_EQ(runs, 1) << "archives passed over before the panes followed are not queried";
}

TEST_F(DetailPanesTest, ApprovingAndWithdrawingABorrowing)
{
    addArchive({.code = "A1", .name = "甲"});
    const qint64 id = addBorrowing(1, {});
    // The approval button appears only with the approval flag set and a borrowing row present.
    Session::current().approvalFlag = true;
    showWindow();
    QAction* approve = action("tbPZ");
    ASSERT_TRUE(approve->isVisible());
    EXPECT_EQ(approve->text(), "批准");

    approve->trigger();
    EXPECT_EQ(message(), "批准记录成功！");
    // Approving stores the fixture's operator and date and reports success; the button then offers
    // 撤消 and the grid shows the approver at once.
    EXPECT_EQ(rowTexts(data.connection(), "select F_PZemp,F_PZdate from t_JYrec"), QStringList({"admin|2026-12-11"}));
    EXPECT_EQ(approve->text(), "撤消");
    EXPECT_EQ(gridColumnTexts(1, "F_PZemp"), QStringList({"admin"}));
    EXPECT_EQ(rows(1).fieldValue("F_ID").toLongLong(), id);

    approve->trigger();
    EXPECT_EQ(message(1), "撤消记录成功！");
    // Withdrawing clears the approver and puts the blank-date value back into the date. The row
    // stays current the whole time.
    EXPECT_EQ(rowTexts(data.connection(), "select F_PZemp,F_PZdate from t_JYrec"), QStringList({"|1900-08-14"}));
    EXPECT_EQ(approve->text(), "批准");
    EXPECT_EQ(gridColumnTexts(1, "F_PZemp"), QStringList({""}));

    chooseKind("档案提醒");
    // Choosing another kind hides the button.
    EXPECT_FALSE(approve->isVisible()) << "only on the borrowing page";
}

TEST_F(DetailPanesTest, TheApprovalButtonNeedsTheFlagAndARow)
{
    addArchive({.code = "A1", .name = "甲"});
    addArchive({.code = "A2", .name = "乙"});
    // A row whose approver is already filled makes the button read 撤消, even with spaces around the
    // name.
    addBorrowing(1, {.approver = " 王芳 "});
    Session::current().approvalFlag = true;
    showWindow();
    EXPECT_TRUE(shown("tbPZ"));
    EXPECT_EQ(action("tbPZ")->text(), "撤消");
    selectArchive(1);
    // The second archive has no borrowing, so the button hides. With the flag cleared it stays
    // hidden even on an archive that has one.
    EXPECT_FALSE(shown("tbPZ")) << "no borrowing to approve";

    Session::current().approvalFlag = false;
    selectArchive(0);
    EXPECT_FALSE(shown("tbPZ"));
}

TEST_F(DetailPanesTest, NewWithoutAnArchiveAndModifyWithoutRowsSaySo)
{
    showWindow();
    const std::pair<const char*, int> kinds[] = {{"借阅记录", 1}, {"档案扫描", 2}, {"档案附件", 3}, {"档案提醒", 4}};
    // For each kind: Action901 without an archive gives a notice and moves focus to the archive
    // list, and Action902 with no rows gives a failure message. Both texts depend on the kind.
    for (const auto& [entry, kind] : kinds) {
        chooseKind(entry);
        seams.messages.clear();
        action("Action901")->trigger();
        ASSERT_EQ(seams.messages.messages.size(), 1u) << entry;
        EXPECT_EQ(seams.messages.messages[0].text, DetailTexts::noArchiveToAddTo(kind));
        EXPECT_EQ(seams.messages.messages[0].kind, MessNotice);
        EXPECT_TRUE(window->archiveGrid()->hasFocus()) << "the archive list receives the focus";

        seams.messages.clear();
        action("Action902")->trigger();
        ASSERT_EQ(seams.messages.messages.size(), 1u) << entry;
        EXPECT_EQ(seams.messages.messages[0].text, DetailTexts::nothingToModify(kind));
        EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
    }
    EXPECT_EQ(DetailTexts::noArchiveToAddTo(1), "请先选择要增加借阅记录的合同！");
    EXPECT_EQ(DetailTexts::nothingToModify(4), "此表为空，没有提醒记录需要修改！");
}

TEST_F(DetailPanesTest, DeletingARecordAsksWithItsDate)
{
    addArchive({.code = "A1", .name = "甲"});
    addBorrowing(1, {.borrowed = "2026-05-06"});
    addAttachment(1, "a.txt", "a");
    addReminder(1, "2026-12-20", "续借", "2026年12月1日 上午");
    showWindow();
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"借阅记录", "真的要删除当前2026-05-06日的借阅记录吗？", "t_JYrec"},
        {"档案附件", "真的要删除当前2026-12-02日的档案附件记录吗？", "t_FJrec"},
        {"档案提醒", "真的要删除当前2026年12月1日 上午日的事务提醒记录吗？", "t_TXrec"},
    };
    // Each kind's delete question quotes the row's date. For reminders the stored text is quoted
    // as it is, followed by 日. No keeps the row; Yes deletes it and reopens the rows. A third
    // trigger on the now-empty rows asks nothing.
    for (const auto& [entry, question, table] : cases) {
        chooseKind(entry);
        seams.messages.clear();
        seams.messages.answers = {MessNo};
        action("Action903")->trigger();
        EXPECT_EQ(seams.messages.texts(), QStringList({question}));
        EXPECT_EQ(data.integerValue(QStringLiteral("select count(*) from %1").arg(table)), 1);
        seams.messages.answers = {MessYes};
        action("Action903")->trigger();
        EXPECT_EQ(data.integerValue(QStringLiteral("select count(*) from %1").arg(table)), 0) << table;
        EXPECT_TRUE(rows(window->detailArea()->currentKind()).isEmpty()) << "the rows are opened again";
        seams.messages.clear();
        action("Action903")->trigger();
        EXPECT_TRUE(seams.messages.messages.empty()) << "nothing to delete, nothing asked";
    }
}

TEST_F(DetailPanesTest, AFailingDeleteIsReportedAndTheRowsStay)
{
    addArchive({.code = "A1", .name = "甲"});
    addBorrowing(1, {});
    showWindow();
    // The trigger is created after the window is shown, so loading works and only the delete
    // fails.
    data.connection().execute("create trigger refuse before delete on t_JYrec begin select raise(abort, 'no'); end");
    seams.messages.answers = {MessYes};
    action("Action903")->trigger();
    // The first message is the question and the second is the failure; the row stays listed.
    EXPECT_EQ(message(1), DataMessages::kDeleteFailed);
    EXPECT_EQ(rows(1).recordCount(), 1);
}

TEST_F(DetailPanesTest, TheDetailExportGoesByThePageOnShow)
{
    addArchive({.code = "A1", .name = "甲"});
    addBorrowing(1, {});
    showWindow();
    // The export writes a file and opens it through the desktop seam; its path contains the name
    // of the kind shown.
    action("Action31")->trigger();
    ASSERT_EQ(seams.desktop.opened.size(), 1);
    EXPECT_TRUE(seams.desktop.opened[0].contains("借阅记录"));
}

// Typed remarks reach their row whatever the operator does next.
TEST_F(DetailPanesTest, TypedRemarksAreWrittenWhenTheRowTheArchiveOrThePageChangesAndOnClosing)
{
    addArchive({.code = "A1", .name = "甲"});
    addArchive({.code = "A2", .name = "乙"});
    const qint64 first = addBorrowing(1, {.memo = "旧"});
    const qint64 second = addBorrowing(1, {});
    addReminder(1, "2026-12-20", "续借");
    showWindow();
    // Reads the stored remarks of one borrowing row.
    auto remarksOf = [this](qint64 id) {
        return data.textValue("select F_memo1 from t_JYrec where F_ID = :id", {{"id", id}});
    };
    // Focus and select-all come before typing, so the typed text replaces what the box showed.
    auto typeRemarks = [this](int kind, const QString& text) {
        QPlainTextEdit* box = remarks(kind);
        box->setFocus();
        box->selectAll();
        typeText(box, text);
    };

    EXPECT_EQ(remarks(1)->toPlainText(), "旧");
    // The first row's old remarks are replaced. Moving to the next row stores them, and the box
    // then shows the second row's empty remarks.
    typeRemarks(1, "row");
    rows(1).next();
    EXPECT_EQ(remarksOf(first), "row") << "another row became current";
    EXPECT_EQ(remarks(1)->toPlainText(), "");

    typeRemarks(1, "archive");
    // The remarks typed on the second row are stored when another archive becomes current.
    selectArchive(1);
    EXPECT_EQ(remarksOf(second), "archive") << "another archive became current";

    selectArchive(0);
    rows(1).first();
    // After returning to the first archive and row, changing the page stores the typed remarks.
    typeRemarks(1, "page");
    chooseKind("档案提醒");
    EXPECT_EQ(remarksOf(first), "page") << "another page was chosen";

    typeRemarks(4, "closing");
    // Closing asks a question, answered No. The reminder's typed remarks are still stored.
    seams.messages.answers = {MessNo};
    window->close();
    EXPECT_EQ(data.textValue("select F_memo1 from t_TXrec"), "closing") << "the window was closed";
}

TEST_F(DetailPanesTest, RemarksCannotBeTypedWithoutTheRightToModify)
{
    addArchive({.code = "A1", .name = "甲"});
    addBorrowing(1, {});
    showWindow();
    EXPECT_FALSE(remarks(1)->isReadOnly());
    // Hiding the modify action alone makes the remarks box read-only, so the box follows that
    // action's visibility.
    action("Action902")->setVisible(false);
    EXPECT_TRUE(remarks(1)->isReadOnly());
}

}

namespace {

TEST_F(DetailPanesTest, TheGridsAndTilesOfferTheDetailMenu)
{
    addArchive({.code = "A1", .name = "甲"});
    showWindow();
    auto* pages = child<QTabWidget>("pgDetail");
    int requests = 0;
    // Each request closes any popup the window opened, so the test does not stay inside a menu's
    // event loop.
    QObject::connect(pages, &QWidget::customContextMenuRequested, [&requests] {
        ++requests;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            menu->close();
    });
    for (QWidget* viewport : {grid(1)->viewport(), static_cast<QWidget*>(tiles()->viewport())}) {
        // A context menu event on the borrowing grid and one on the picture tiles each reach the
        // pages' customContextMenuRequested, giving 2 requests.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &event);
    }
    EXPECT_EQ(requests, 2);
}

}

namespace {

TEST_F(DetailPanesTest, WithoutTheBorrowingRightTheWindowOpensOnTheScannedImages)
{
    addArchive({.code = "A1", .name = "甲"});
    // The clerk's only right is the one with code 901.
    data.connection().execute("insert into OperLimit(F_OperName,F_lmtName) select 'clerk', F_name from Limits where F_code = '901'");
    Session::current().operatorName = QStringLiteral("clerk");
    // A new window gets the clerk's rights before its session starts, unlike showWindow, so the
    // first kind is chosen from the restricted list.
    window = std::make_unique<TFrmMain>(data);
    window->applyRights();
    window->sessionStarted();
    showActive(*window);
    EXPECT_EQ(kindEntries(), QStringList({"档案扫描", "档案提醒"}));
    EXPECT_EQ(window->detailArea()->currentKind(), 2);
    // With kind 2 chosen first, the pages show index 1, that kind's page.
    EXPECT_EQ(child<QTabWidget>("pgDetail")->currentIndex(), 1) << "the page of the kind chosen, not a page without its kind";
}

}
