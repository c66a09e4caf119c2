/*
 * Drives the real main window through the ways of browsing the archive list. These are the start
 * state, restriction to the operator's departments, the search field and box, the class tree, the
 * item list, advanced search and change of operator. Each test puts archives, classes and codes
 * straight into the fresh database and shows the window. It then compares the listed codes, the
 * count label and, where the text matters, the statement the list last ran. Tests that replace the
 * advanced query with a scripted one install nullptr again at the end.
 */
#include "MainFixture.h"

#include "admin/ui/TfrmOperLogin.h"
#include "archive/ui/TDlgDangAnCx.h"
#include "main/ui/AdvancedQuery.h"
#include "platform/Passwords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Answers the advanced query from a script and counts the requests.
class ScriptedAdvancedQuery : public AdvancedQuery {
public:
    explicit ScriptedAdvancedQuery(QString answer) : m_answer(std::move(answer)) {}
    // Returns the fixed answer. An empty answer is how a cancelled dialog is played.
    QString ask(TdmData&, QWidget*) override
    {
        ++asked;
        return m_answer;
    }
    // Public, so tests can read how many times the window asked.
    int asked = 0;

private:
    QString m_answer;
};

class BrowsingTest : public MainWindowTest {
protected:
    // As the tests show, index 0 searches codes, index 1 searches names and index 2 searches
    // F_memo1.
    void chooseSearchField(int index) { child<QComboBox>("cbSearchField")->setCurrentIndex(index); }
    void typeSearch(const QString& text) { typeInto(searchBox(), text); }

    QTreeWidgetItem* classNode(const QString& caption) const
    {
        // Searches the whole tree for an exact caption, giving null when there is none and the
        // first match when there are several.
        const auto found = child<QTreeWidget>("tvClass")->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    void doubleClickClass(const QString& caption)
    {
        auto* tree = child<QTreeWidget>("tvClass");
        QTreeWidgetItem* node = classNode(caption);
        ASSERT_NE(node, nullptr) << qPrintable(caption);
        // Scrolls the item into view first, so that its rect is on screen for the clicks.
        tree->scrollToItem(node);
        const QPoint at = tree->visualItemRect(node).center();
        // A click comes before the double click, as with a real mouse.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }
    void clickItem(const QString& text)
    {
        auto* items = child<QTreeWidget>("lvItems");
        // Column 1 holds the item caption, while column 0 holds its number.
        const auto found = items->findItems(text, Qt::MatchExactly, 1);
        ASSERT_EQ(found.size(), 1) << qPrintable(text);
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(found.first()).center());
    }
    // Two place codes and three archives, with A1 and A3 in the same place.
    void addPlaceArchives()
    {
        addCode("cfaddress", "一号柜");
        addCode("cfaddress", "二号柜");
        addArchive({.code = "A1", .place = "一号柜"});
        addArchive({.code = "A2", .place = "二号柜"});
        addArchive({.code = "A3", .place = "一号柜"});
    }
};

}

TEST_F(BrowsingTest, StartStateListsEveryArchiveInCodeOrderWithTheBareStatement)
{
    // The codes are added out of order to show that the list sorts by F_code.
    addArchive({.code = "B-2"});
    addArchive({.code = "A-1"});
    addArchive({.code = "C-3"});
    showWindow();
    // The statement is compared as the window builds it, double space included.
    EXPECT_EQ(statement(), QStringLiteral("select * from t_Files where (1=1)  order by F_code"));
    EXPECT_EQ(listedCodes(), QStringList({"A-1", "B-2", "C-3"}));
    EXPECT_EQ(countLabel(), QStringLiteral("档案总数： 3 个"));
    // No search field is chosen at first, and the item list starts on the place type.
    EXPECT_EQ(child<QComboBox>("cbSearchField")->currentIndex(), -1);
    EXPECT_EQ(child<QComboBox>("cbItemType")->currentText(), QStringLiteral("存放地点"));
    EXPECT_TRUE(seams.messages.messages.empty()) << qPrintable(seams.messages.texts().join('|'));
}

TEST_F(BrowsingTest, RestrictionModesNarrowTheListToTheOperatorsDepartments)
{
    addArchive({.code = "1", .department = "档案室"});
    addArchive({.code = "2", .department = "财务部"});
    addArchive({.code = "3", .department = "人事部"});
    struct Case {
        int mode;
        QStringList codes;
    };
    // Mode 0 lists all, mode 1 lists only the operator's department and mode 2 lists the
    // departments in departmentList. Each case sets the session before it builds a window and
    // resets that window before the next case.
    for (const Case& c : {Case{0, {"1", "2", "3"}}, Case{1, {"1"}}, Case{2, {"1", "2"}}}) {
        Session::current().restrictionMode = c.mode;
        Session::current().department = "档案室";
        Session::current().departmentList = "'档案室','财务部'";
        showWindow();
        EXPECT_EQ(listedCodes(), c.codes) << "mode " << c.mode;
        EXPECT_EQ(countLabel(), QStringLiteral("档案总数： %1 个").arg(c.codes.size())) << "mode " << c.mode;
        window.reset();
    }
}

TEST_F(BrowsingTest, TypingInTheSearchBoxNarrowsTheListAtEveryChange)
{
    addArchive({.code = "1", .name = "采购合同"});
    addArchive({.code = "2", .name = "合同附件"});
    addArchive({.code = "3", .name = "会议纪要"});
    showWindow();
    chooseSearchField(1);
    // Typing appends, so after 合 the box holds 合同附, which only code 2 contains.
    typeSearch("合");
    EXPECT_EQ(listedCodes(), QStringList({"1", "2"}));
    EXPECT_EQ(countLabel(), QStringLiteral("档案总数： 2 个"));
    typeSearch("同附");
    EXPECT_EQ(listedCodes(), QStringList({"2"}));
    EXPECT_EQ(countLabel(), QStringLiteral("档案总数： 1 个"));
    searchBox()->clear();
    // Clearing the box is itself a change and lists all three again.
    EXPECT_EQ(countLabel(), QStringLiteral("档案总数： 3 个"));
}

TEST_F(BrowsingTest, SearchValueIsTrimmedAndItsQuotesAndWildcardsAreLiteral)
{
    addArchive({.code = "O'Neil-1"});
    addArchive({.code = "50%-2"});
    addArchive({.code = "505-3"});
    showWindow();
    chooseSearchField(0);
    // The spaces are trimmed, and the quote must match as a character without an error message.
    typeSearch(" O'N ");
    EXPECT_EQ(listedCodes(), QStringList({"O'Neil-1"}));
    searchBox()->clear();
    // 505-3 would match if % were a wildcard; only 50%-2 is expected.
    typeSearch("50%");
    EXPECT_EQ(listedCodes(), QStringList({"50%-2"}));
    EXPECT_TRUE(seams.messages.messages.empty()) << qPrintable(seams.messages.texts().join('|'));
}

TEST_F(BrowsingTest, AnotherSearchFieldEmptiesTheValueAndQueriesOnlyWhenThereWasOne)
{
    addArchive({.code = "1", .name = "甲", .memo = "乙"});
    addArchive({.code = "2", .name = "乙", .memo = "甲"});
    showWindow();
    chooseSearchField(1);
    // Choosing a field while the box is empty leaves the statement as it was.
    EXPECT_EQ(statement(), QStringLiteral("select * from t_Files where (1=1)  order by F_code")) << "an empty box stays unqueried";
    typeSearch("甲");
    EXPECT_EQ(listedCodes(), QStringList({"1"}));
    chooseSearchField(2);
    EXPECT_TRUE(searchBox()->text().isEmpty());
    // Switching fields empties the box, and because a value was there the list is queried again
    // with an empty pattern that matches both memos.
    EXPECT_TRUE(statement().contains("and F_memo1 like '%%' escape '!' ")) << qPrintable(statement());
    EXPECT_EQ(listedCodes(), QStringList({"1", "2"}));
}

TEST_F(BrowsingTest, FindButtonAndIncludeFiledRunTheSameStatementAgain)
{
    addArchive({.code = "1"});
    showWindow();
    chooseSearchField(0);
    typeSearch("1");
    const QString before = statement();
    // The new codes 12 and 13 also contain 1. Their appearing shows that the checkbox and Find
    // rerun the same statement.
    addArchive({.code = "12"});
    QTest::mouseClick(child<QCheckBox>("chkIncludeFiled"), Qt::LeftButton);
    EXPECT_EQ(statement(), before);
    EXPECT_EQ(listedCodes(), QStringList({"1", "12"}));
    addArchive({.code = "13"});
    QTest::mouseClick(child<QPushButton>("btnFind"), Qt::LeftButton);
    EXPECT_EQ(listedCodes(), QStringList({"1", "12", "13"}));
}

TEST_F(BrowsingTest, ClassDoubleClickListsTheClassAndItsSubclassesButNotASiblingWithALongerName)
{
    // The literal holds two backslashes before the name. 合同's path starts with 文书's path plus a
    // separator, while 文书档 only shares its text.
    addClass("001", "文书", "\\\\文书");
    addClass("001001", "合同", "\\\\文书\\合同");
    addClass("002", "文书档", "\\\\文书档");
    addClass("003", "文_", "\\\\文_");
    addArchive({.code = "1", .classPath = "\\\\文书"});
    addArchive({.code = "2", .classPath = "\\\\文书\\合同"});
    addArchive({.code = "3", .classPath = "\\\\文书档"});
    showWindow();

    doubleClickClass("文书");
    EXPECT_EQ(listedCodes(), QStringList({"1", "2"}));
    doubleClickClass("文书档");
    EXPECT_EQ(listedCodes(), QStringList({"3"}));
    doubleClickClass("合同");
    EXPECT_EQ(listedCodes(), QStringList({"2"}));
    EXPECT_EQ(countLabel(), QStringLiteral("档案总数： 1 个"));
    doubleClickClass("文_");
    // The underscore in 文_ is literal, so no archive matches that class.
    EXPECT_TRUE(listedCodes().isEmpty()) << "the wildcard in a class name is a plain character";
    // Double-clicking the root lists every archive.
    doubleClickClass("档案分类");
    EXPECT_EQ(listedCodes(), QStringList({"1", "2", "3"}));
}

TEST_F(BrowsingTest, SelectingAClassWithoutDoubleClickWaitsForTheNextQuery)
{
    addClass("001", "文书", "\\\\文书");
    addArchive({.code = "1", .classPath = "\\\\文书"});
    addArchive({.code = "2", .classPath = "\\\\科技"});
    showWindow();
    auto* tree = child<QTreeWidget>("tvClass");
    // Selecting alone does not query the list; the next Find applies the selected class.
    tree->setCurrentItem(classNode("文书"));
    EXPECT_EQ(listedCodes(), QStringList({"1", "2"}));
    QTest::mouseClick(child<QPushButton>("btnFind"), Qt::LeftButton);
    EXPECT_EQ(listedCodes(), QStringList({"1"}));
}

TEST_F(BrowsingTest, ClassTreeShowsItsPicturesAndTheRootSelected)
{
    addClass("001", "文书", "\\\\文书");
    addClass("001001", "合同", "\\\\文书\\合同");
    addClass("002", "科技", "\\\\科技");
    showWindow();
    auto* tree = child<QTreeWidget>("tvClass");
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // The root starts selected and expanded, and it has its own icon.
    EXPECT_EQ(tree->currentItem(), root);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(root->icon(0).isNull());
    const QImage firstLevelParent = classNode("文书")->icon(0).pixmap(16).toImage();
    const QImage leaf = classNode("科技")->icon(0).pixmap(16).toImage();
    EXPECT_EQ(classNode("合同")->icon(0).pixmap(16).toImage(), leaf) << "deeper classes share the leaf picture";
    EXPECT_NE(firstLevelParent, leaf);
    // A leaf's selected state has its own pixmap, different from its normal one.
    EXPECT_NE(classNode("科技")->icon(0).pixmap(16, QIcon::Selected).toImage(), leaf) << "a selected leaf shows its own picture";
}

TEST_F(BrowsingTest, ChoosingAnItemNarrowsTheListAndAllShowsEverything)
{
    addPlaceArchives();
    showWindow();
    auto* items = child<QTreeWidget>("lvItems");
    // One 全部 row numbered 0 comes first, then one numbered row per place code: three rows in all.
    ASSERT_EQ(items->topLevelItemCount(), 3);
    EXPECT_EQ(items->topLevelItem(0)->text(0), QStringLiteral("0"));
    EXPECT_EQ(items->topLevelItem(0)->text(1), QStringLiteral("全部"));
    EXPECT_EQ(items->topLevelItem(2)->text(0), QStringLiteral("2"));
    EXPECT_EQ(items->headerItem()->text(1), QStringLiteral("存放地点"));
    clickItem("一号柜");
    EXPECT_EQ(listedCodes(), QStringList({"A1", "A3"}));
    EXPECT_EQ(countLabel(), QStringLiteral("档案总数： 2 个"));
    clickItem("全部");
    EXPECT_EQ(listedCodes(), QStringList({"A1", "A2", "A3"}));
}

TEST_F(BrowsingTest, AnotherItemTypeRefillsTheListAndDropsTheItemCondition)
{
    addPlaceArchives();
    addCode("gddept", "档案室");
    showWindow();
    clickItem("二号柜");
    EXPECT_EQ(listedCodes(), QStringList({"A2"}));
    // Index 2 is the department item type. The list is refilled and its first row selected, and
    // the place condition is dropped, so all three archives show.
    child<QComboBox>("cbItemType")->setCurrentIndex(2);
    auto* items = child<QTreeWidget>("lvItems");
    EXPECT_EQ(items->headerItem()->text(1), QStringLiteral("归档部门"));
    ASSERT_EQ(items->topLevelItemCount(), 2);
    EXPECT_EQ(items->currentItem(), items->topLevelItem(0));
    EXPECT_EQ(listedCodes(), QStringList({"A1", "A2", "A3"}));
    addCode("gddept", "财务部");
    // The refresh button rereads the codes, so the added department makes three rows.
    QTest::mouseClick(child<QPushButton>("btnRefreshItems"), Qt::LeftButton);
    EXPECT_EQ(items->topLevelItemCount(), 3);
}

TEST_F(BrowsingTest, AnItemOutsideTheOperatorsDepartmentGivesAnEmptyList)
{
    addCode("gddept", "档案室");
    addCode("gddept", "财务部");
    addArchive({.code = "1", .department = "档案室"});
    addArchive({.code = "2", .department = "财务部"});
    Session::current().restrictionMode = 1;
    Session::current().department = "档案室";
    showWindow();
    child<QComboBox>("cbItemType")->setCurrentIndex(2);
    // The item condition and the restriction both apply, and no archive meets both.
    clickItem("财务部");
    EXPECT_TRUE(listedCodes().isEmpty());
    EXPECT_EQ(countLabel(), QStringLiteral("档案总数： 0 个"));
}

TEST_F(BrowsingTest, AdvancedSearchShowsTheDialogsStatementUntilTheNextNormalQuery)
{
    addArchive({.code = "1", .name = "甲"});
    addArchive({.code = "2", .name = "乙"});
    auto* query = new ScriptedAdvancedQuery("select * from t_Files where F_name = '乙'");
    AdvancedQuerySeam::install(std::unique_ptr<AdvancedQuery>(query));
    showWindow();
    auto* toggle = child<QToolButton>("btnAdvanced");

    // Checking the toggle asks once and lists the answer's rows, with the toggle text shown in
    // red.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(query->asked, 1);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(toggle->palette().color(QPalette::ButtonText), QColor(Qt::red));
    EXPECT_EQ(listedCodes(), QStringList({"2"}));
    EXPECT_EQ(countLabel(), QStringLiteral("档案总数： 1 个"));

    chooseSearchField(1);
    typeSearch("甲");
    // A normal search releases the toggle, turns its text black and replaces the advanced
    // statement.
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(toggle->palette().color(QPalette::ButtonText), QColor(Qt::black));
    EXPECT_EQ(listedCodes(), QStringList({"1"}));

    searchBox()->clear();
    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_TRUE(toggle->isChecked());
    // Releasing asks nothing and reruns the normal query; the box is empty, so both archives
    // return.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(query->asked, 2) << "releasing the toggle asks nothing";
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(listedCodes(), QStringList({"1", "2"}));
    AdvancedQuerySeam::install(nullptr);
}

TEST_F(BrowsingTest, TheQueryDialogsStatementFillsTheList)
{
    addArchive({.code = "1", .name = "年度合同"});
    addArchive({.code = "2", .name = "通知"});
    addArchive({.code = "3", .name = "采购合同"});
    showWindow();
    // No scripted query is installed here, so the real dialog opens. The handler is registered
    // before the click that opens it.
    whenModal<TDlgDangAnCx>([](TDlgDangAnCx& dialog) {
        typeText(dialog.findChild<QLineEdit*>("edtName"), "合同");
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnQuery"), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>("btnAdvanced"), Qt::LeftButton);
    EXPECT_TRUE(child<QToolButton>("btnAdvanced")->isChecked());
    // The name condition 合同 matches codes 1 and 3.
    EXPECT_EQ(listedCodes(), QStringList({"1", "3"}));
    EXPECT_EQ(countLabel(), QStringLiteral("档案总数： 2 个"));

    QTest::mouseClick(child<QToolButton>("btnAdvanced"), Qt::LeftButton);
    // The first click released the toggle. Closing the dialog on the next click gives no
    // statement, so the toggle stays released and the normal list of all three returns.
    whenModal<TDlgDangAnCx>([](TDlgDangAnCx& dialog) { dialog.findChild<QPushButton*>("btnClose")->click(); });
    QTest::mouseClick(child<QToolButton>("btnAdvanced"), Qt::LeftButton);
    EXPECT_FALSE(child<QToolButton>("btnAdvanced")->isChecked()) << "closed without a query";
    EXPECT_EQ(listedCodes(), QStringList({"1", "2", "3"}));
}

TEST_F(BrowsingTest, CancelledAdvancedSearchReleasesTheToggleAndKeepsTheList)
{
    addArchive({.code = "1"});
    auto* query = new ScriptedAdvancedQuery(QString());
    AdvancedQuerySeam::install(std::unique_ptr<AdvancedQuery>(query));
    showWindow();
    const QString before = statement();
    addArchive({.code = "2"});
    // The empty answer counts as cancelled: the toggle is released and the list is not queried
    // again. Code 2, added after the window was shown, therefore stays unlisted.
    QTest::mouseClick(child<QToolButton>("btnAdvanced"), Qt::LeftButton);
    EXPECT_EQ(query->asked, 1);
    EXPECT_FALSE(child<QToolButton>("btnAdvanced")->isChecked());
    EXPECT_EQ(statement(), before);
    EXPECT_EQ(listedCodes(), QStringList({"1"}));
    AdvancedQuerySeam::install(nullptr);
}

TEST_F(BrowsingTest, ToolbarChangeOfOperatorQueriesTheListEvenWhenGivenUp)
{
    addArchive({.code = "1"});
    showWindow();
    addArchive({.code = "2"});
    // A zero-delay timer runs once the login dialog's modal loop has started, so it can cancel
    // that dialog.
    QTimer::singleShot(0, [] {
        auto* login = qobject_cast<TfrmOperLogin*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        login->cancelButton()->click();
    });
    action("tbRelogin")->trigger();
    EXPECT_EQ(Session::current().operatorName, QStringLiteral("admin"));
    // Even when the change is given up, the list is queried again and picks up code 2.
    EXPECT_EQ(listedCodes(), QStringList({"1", "2"}));
}

TEST_F(BrowsingTest, ChangeOfOperatorFromTheMenuListsOnlyTheNewOperatorsDepartments)
{
    addArchive({.code = "1", .department = "档案室"});
    addArchive({.code = "2", .department = "财务部"});
    // The clerk's password is saved from an empty text, so the login can confirm without one.
    data.connection().execute("insert into OperList(F_Name,F_PassWord,F_dept,F_deptFlag) values('clerk',:password,'财务部',1)",
                              {{"password", SavePass("")}});
    showWindow();
    ASSERT_EQ(listedCodes(), QStringList({"1", "2"}));
    QTimer::singleShot(0, [] {
        auto* login = qobject_cast<TfrmOperLogin*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        login->nameBox()->setEditText("clerk");
        login->okButton()->click();
    });
    action("MenuRelogin")->trigger();
    EXPECT_EQ(Session::current().operatorName, QStringLiteral("clerk"));
    // After the change, the list holds only the clerk's department.
    EXPECT_EQ(listedCodes(), QStringList({"2"}));
    EXPECT_EQ(countLabel(), QStringLiteral("档案总数： 1 个"));
}

TEST_F(BrowsingTest, TheCountFollowsTheListWhenAnEditorOpensItAgain)
{
    addArchive({.code = "1"});
    showWindow();
    addArchive({.code = "2"});
    // Reopening the list from outside the window must also update the count label.
    window->archives().reopen();
    EXPECT_EQ(countLabel(), QStringLiteral("档案总数： 2 个"));
}
