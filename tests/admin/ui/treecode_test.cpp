/*
 * Exercises the archive-category tree: TreeCodeService's path helpers and rename, the
 * TDLGenterCaption name dialog, and the TFrmTreeCodeMan window in its manage and pick modes. Each
 * test builds a fresh database in a temporary program folder through TreeCodeEnv. It fills
 * t_treecode with categories whose codes grow by three digits per level (001, 001001, …) and
 * t_Files with archives whose F_DAtype holds a category path. The shown window is then driven with
 * real mouse and key events. Modal dialogs opened by a click are answered by WhenShown hooks,
 * which NameScript uses to type names from a queue, while message boxes go to the scripted seams,
 * whose recorded texts and kinds the tests compare. Results are checked both in the database rows
 * and in the tree's nodes.
 */
#include "admin/ui/TDLGenterCaption.h"
#include "db/ui/DataWidgets.h"
#include "admin/ui/TFrmTreeCodeMan.h"
#include "admin/TreeCodeService.h"
#include "db/Connection.h"
#include "db/CodeTree.h"
#include "db/DataModule.h"
#include "db/DataSet.h"
#include "support/Rows.h"
#include "support/ui/WindowTools.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <optional>

namespace {

using Mode = TFrmTreeCodeMan::Mode;

// These are the exact texts the window and the service raise, compared literally with what the
// seams recorded.
const QString kConnectionFailed = QStringLiteral("数据连接失败，请与作者联系... ");
const QString kOperationFailed = QStringLiteral("操作失败，请检查数据连接... ");
const QString kRootNotChosen = QStringLiteral("不能选择根节点！");
const QString kLevelFull = QStringLiteral("这一级的分类编号已用到999，不能再增加分类！");

// Runs an action, after the event loop has taken over, each time a window of
// type W is shown: the way to answer a modal window that a click opens.
template <typename W>
class WhenShown : public QObject {
public:
    // The filter is installed on the application, so it sees the show event of any window,
    // including a modal one that is not yet reachable when the click is sent; it is removed again
    // when the hook goes out of scope.
    explicit WhenShown(std::function<void(W*)> action) : m_action(std::move(action)) { qApp->installEventFilter(this); }
    ~WhenShown() override { qApp->removeEventFilter(this); }

protected:
    // The action is deferred by a zero-delay timer so that it runs once the modal event loop has
    // started. Because the timer uses the window as its context and the QPointer is checked,
    // nothing runs if the window is gone by then. Returning false lets the show event continue as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            // Only top-level windows of type W start the action, not widgets of that type embedded
            // in another window.
            if (auto* window = qobject_cast<W*>(watched); window && window->isWindow()) {
                QPointer<W> target(window);
                QTimer::singleShot(0, window, [this, target] {
                    if (target)
                        m_action(target);
                });
            }
        }
        return false;
    }

private:
    std::function<void(W*)> m_action;
};

// Answers the name dialog from a script: a name is typed over the proposed
// one and confirmed with Enter; no answer (nullopt, or an empty script)
// presses 取消. A name the dialog refuses is cancelled after the refusal.
class NameScript {
public:
    // Answers are consumed front to back, one for each shown dialog; a nullopt or an exhausted
    // queue cancels the dialog.
    std::deque<std::optional<QString>> answers;
    // These record, in order and one entry per shown dialog, the window title, the label text and
    // the name the box proposed.
    QStringList titles, labels, proposed;
    // Counts the names that the dialog kept open after Enter, each of which was then cancelled.
    int refused = 0;

private:
    void answer(TDLGenterCaption* dialog)
    {
        auto* box = dialog->findChild<QLineEdit*>("edName");
        titles << dialog->windowTitle();
        labels << dialog->findChild<QLabel*>("lblTitle")->text();
        proposed << box->text();
        std::optional<QString> name;
        if (!answers.empty()) {
            name = answers.front();
            answers.pop_front();
        }
        if (name) {
            // Ctrl+A followed by Delete clears the proposed name, so the typed text replaces it
            // instead of being added to it.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Delete);
            typeText(box, *name);
            QTest::keyClick(box, Qt::Key_Return);
            // If Enter closed the dialog, the name was accepted; if the dialog is still visible,
            // it refused the name and is cancelled below.
            if (!dialog->isVisible())
                return;
            ++refused;
        }
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    }

    // Declared last, so it is built after the fields it writes and destroyed before them; a dialog
    // shown during teardown then finds no half-destroyed script.
    WhenShown<TDLGenterCaption> m_hook{[this](TDLGenterCaption* dialog) { answer(dialog); }};
};

// A temporary program folder with a fresh database, scripted seams and the
// data module, plus the rows the tests need.
class TreeCodeEnv {
public:
    // Opens the data module's connection on the temporary program's database file, which every
    // helper below then uses.
    TreeCodeEnv() { EXPECT_TRUE(data.connection().open(program.databaseFile())); }

    // A category whose path follows from its parent's (added before it).
    void addCategory(const QString& code, const QString& name)
    {
        // The parent's path is read back from the database, so a parent must be added before its
        // children. A three-digit code sits under the root path of two backslashes. For example, C
        // with code 001001 under A at \\A gets \\A\\C.
        const QString parentPath = code.size() > 3 ? categoryPath(code.left(code.size() - 3)) : QStringLiteral("\\\\");
        addCategory(code, name, TreeCodeService::childPath(parentPath, name));
    }
    void addCategory(const QString& code, const QString& name, const QString& path)
    {
        data.connection().execute("insert into t_treecode(F_code,F_name,F_likecode,F_flag) values(:code,:name,:path,'type')",
                                  {{"code", code}, {"name", name}, {"path", path}});
    }
    void addArchive(const QString& name, const QString& path)
    {
        data.connection().execute("insert into t_Files(F_name,F_DAtype) values(:name,:path)", {{"name", name}, {"path", path}});
    }
    // Adds a trigger that aborts every t_treecode statement of the given timing, such as "before
    // insert", so that the window's database call fails. Because the trigger is named refuse, one
    // environment can take only one.
    void failOn(const QString& triggerTiming)
    {
        data.connection().execute("create trigger refuse " + triggerTiming + " on t_treecode begin select raise(abort, 'refused'); end");
    }

    QString categoryPath(const QString& code) { return value("select F_likecode from t_treecode where F_code = :v", code); }
    QString categoryName(const QString& code) { return value("select F_name from t_treecode where F_code = :v", code); }
    QString archivePath(const QString& name) { return value("select F_DAtype from t_Files where F_name = :v", name); }
    // Every category as "code name path" and every archive as "name path".
    QStringList categories() { return rows("select F_code || ' ' || F_name || ' ' || F_likecode from t_treecode order by F_code"); }
    QStringList archives() { return rows("select F_name || ' ' || F_DAtype from t_Files order by F_name"); }

    TempProgram program;
    ScriptedSeams seams;
    TdmData data;

private:
    QString value(const QString& statement, const QString& v)
    {
        DataSet result;
        data.connection().load(statement, result, {{"v", v}});
        return result.isEmpty() ? QStringLiteral("<none>") : result.text(0, 0);
    }
    QStringList rows(const QString& statement) { return columnTexts(data.connection(), statement); }
};

// The window, shown and active, with ways to reach its nodes and buttons.
class TreeWindow {
public:
    // Waits until the window is active, because the tests send real clicks and key presses to it
    // and its tree.
    explicit TreeWindow(TdmData& data, Mode mode = Mode::Manage, const QString& givenPath = QString())
        : window(data, mode, givenPath)
    {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QTreeWidget* tree() { return window.findChild<QTreeWidget*>("tvTree"); }
    // Searches every item in pre-order by the code in its record and returns nullptr if none
    // matches.
    QTreeWidgetItem* node(const QString& code)
    {
        for (QTreeWidgetItemIterator it(tree()); *it; ++it) {
            if (DataWidgets::record(*it).code == code)
                return *it;
        }
        return nullptr;
    }
    QString text(const QString& code)
    {
        QTreeWidgetItem* item = node(code);
        return item ? item->text(0) : QStringLiteral("<no node>");
    }
    bool expanded(const QString& code)
    {
        QTreeWidgetItem* item = node(code);
        return item && item->isExpanded();
    }
    QString currentCode() { return DataWidgets::record(tree()->currentItem()).code; }
    // Clicks the centre of the item instead of setting the current item, so the window's own click
    // handling runs; scrolling first keeps that rectangle inside the viewport. A failed ASSERT
    // here ends only this helper, not the calling test.
    void select(const QString& code)
    {
        QTreeWidgetItem* item = node(code);
        ASSERT_NE(item, nullptr) << code.toStdString();
        tree()->scrollToItem(item);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(item).center());
        ASSERT_EQ(currentCode(), code);
    }
    void doubleClick(const QString& code)
    {
        select(code);
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(node(code)).center());
    }
    void click(const char* button) { QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(tree(), key, modifiers); }
    // The children of a node as "code name" in tree order.
    QStringList children(const QString& code)
    {
        QStringList list;
        QTreeWidgetItem* parent = node(code);
        for (int i = 0; parent && i < parent->childCount(); ++i)
            list << DataWidgets::record(parent->child(i)).code + " " + parent->child(i)->text(0);
        return list;
    }
    // Both helpers also require the window to be hidden, because result() keeps its last value
    // while the window is still open.
    bool accepted() const { return !window.isVisible() && window.result() == QDialog::Accepted; }
    bool rejected() const { return !window.isVisible() && window.result() == QDialog::Rejected; }

    TFrmTreeCodeMan window;
};

// Combines gtest's fixture with TreeCodeEnv, so each test gets its own database, seams and data
// module.
class TreeCodeTest : public ::testing::Test, public TreeCodeEnv {};

// The categories of the rename tests: A with C and D below, a sibling AB,
// and an archive at each path.
class TreeCodeRenameTest : public TreeCodeTest {
protected:
    // AB's path begins with the same letter as A's, so renaming A checks that a path which only
    // starts with the same text is left alone.
    TreeCodeRenameTest()
    {
        addCategory("001", "A");
        addCategory("001001", "C");
        addCategory("001001001", "D");
        addCategory("002", "AB");
        addCategory("002001", "X");
        // Each archive is named "at " plus its original path, so a rewritten path can be read
        // beside where it came from.
        for (const char* path : {"\\\\A", "\\\\A\\C", "\\\\A\\C\\D", "\\\\AB", "\\\\AB\\X"})
            addArchive(QString("at ") + path, path);
    }
};

// ---- paths ----

TEST(TreeCodePaths, ChildPathJoinsTheNameToItsParentAndFoldsTripleBackslashes)
{
    const struct {
        const char *parent, *name, *path;
    } cases[] = {
        {"\\\\", "A", "\\\\A"},
        {"\\\\A", "B", "\\\\A\\B"},
        {"\\\\A\\B", " C ", "\\\\A\\B\\ C "},
        {"\\\\", "\\A", "\\\\A"},          // two backslashes and "\A": three in a row become two
        {"\\\\A", "\\B", "\\\\A\\\\B"},    // "\\A" + "\" + "\B"
        {"\\\\A\\", "B", "\\\\A\\\\B"},
    };
    // childPath adds one backslash between parent and name and keeps the name's blanks. Wherever
    // that join would put three backslashes in a row, they are folded to two.
    for (const auto& c : cases)
        EXPECT_EQ(TreeCodeService::childPath(c.parent, c.name), QString(c.path)) << c.parent << " + " << c.name;
}

TEST(TreeCodePaths, AMovedPathChangesOnlyTheCategoryAndWhatLiesBelowIt)
{
    // Only a path equal to \\A, or one continuing with a backslash after it, gets the new prefix.
    // \\AB and \\B\\A keep their text, and the root is never matched.
    const struct {
        const char *path, *moved;
    } cases[] = {
        {"\\\\A", "\\\\Z"},
        {"\\\\A\\C", "\\\\Z\\C"},
        {"\\\\A\\C\\D", "\\\\Z\\C\\D"},
        {"\\\\a\\c", "\\\\Z\\c"},  // the database compares without regard to case
        {"\\\\AB", "\\\\AB"},
        {"\\\\AB\\X", "\\\\AB\\X"},
        {"\\\\B\\A", "\\\\B\\A"},
        {"\\\\", "\\\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TreeCodeService::movedPath(c.path, "\\\\A", "\\\\Z"), QString(c.moved)) << c.path;
}

TEST(TreeCodePaths, PathsDifferingInCaseOrSurroundingBlanksAreTheSame)
{
    EXPECT_TRUE(TreeCodeService::samePath("\\\\A\\b", "\\\\a\\B"));
    EXPECT_TRUE(TreeCodeService::samePath("\\\\A  ", "\\\\A"));
    EXPECT_FALSE(TreeCodeService::samePath("\\\\ A", "\\\\A"));
    EXPECT_FALSE(TreeCodeService::samePath("\\\\A", "\\\\AB"));
}

// ---- name dialog ----

TEST_F(TreeCodeTest, NameDialogShowsItsTitleTwiceRefusesABlankNameAndReturnsTheNameAsTyped)
{
    // The first argument becomes both the window title and the label; the second is the proposed
    // name placed in the box.
    TDLGenterCaption dialog("添加 001 A 子类", "旧名");
    dialog.show();
    auto* box = dialog.findChild<QLineEdit*>("edName");
    EXPECT_EQ(dialog.windowTitle(), "添加 001 A 子类");
    EXPECT_EQ(dialog.findChild<QLabel*>("lblTitle")->text(), "添加 001 A 子类");
    EXPECT_EQ(box->text(), "旧名");

    // A name of blanks only is refused with a notice, and the dialog stays open with focus back in
    // the box.
    box->clear();
    typeText(box, "   ");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), box);
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    EXPECT_EQ(seams.messages.messages[0].text, "部门名称不能为空！");
    EXPECT_EQ(seams.messages.messages[0].kind, MessNotice);

    // The typed text is added after the three blanks left in the box, and name() returns the whole
    // text unchanged, blanks and quotes included.
    typeText(box, "档案'甲' ");
    QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.name(), "   档案'甲' ");
}

TEST_F(TreeCodeTest, NameDialogGivesNothingWhenCancelled)
{
    // Escape cancels even after a name was typed, and enterCaption then returns an empty string.
    WhenShown<TDLGenterCaption> answer([](TDLGenterCaption* dialog) {
        typeText(dialog->findChild<QLineEdit*>("edName"), "B");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(TDLGenterCaption::enterCaption(nullptr, "修改类别 001 A 子类", "A"), QString());
}

// ---- adding ----

enum class Add { Sibling, Child };

// Each case builds its own environment, selects a node and adds one category named N. The new code
// is the parent's code plus three digits, one above the highest code among the siblings. For
// example, siblings 001002 and 001003 give 001004 even when 001003 has children and 001001 is
// missing. The root node 000 is present even when t_treecode is empty.
TEST(TreeCodeAdd, ANewCategoryTakesTheNumberAboveTheHighestAmongItsSiblings)
{
    const struct Case {
        std::vector<std::pair<const char*, const char*>> rows;
        const char* selected;
        Add command;
        const char *title, *code, *path, *parent;
    } cases[] = {
        {{}, "000", Add::Child, "添加 000 档案分类 子类", "001", "\\\\N", "000"},
        {{{"001", "A"}}, "000", Add::Child, "添加 000 档案分类 子类", "002", "\\\\N", "000"},
        {{{"001", "A"}}, "001", Add::Sibling, "添加 001 A 同类", "002", "\\\\N", "000"},
        {{{"001", "A"}, {"002", "B"}}, "002", Add::Child, "添加 002 B 子类", "002001", "\\\\B\\N", "002"},
        {{{"002", "B"}, {"002001", "B1"}, {"002002", "B2"}, {"002003", "B3"}}, "002003", Add::Sibling, "添加 002003 B3 同类",
         "002004", "\\\\B\\N", "002"},
        // the last child has children of its own: still a code of the child level
        {{{"001", "A"}, {"001001", "A1"}, {"001002", "A2"}, {"001002001", "A21"}}, "001", Add::Child, "添加 001 A 子类", "001003",
         "\\\\A\\N", "001"},
        // the highest code at the level has descendants
        {{{"001", "A"}, {"001002", "A2"}, {"001003", "A3"}, {"001003001", "A31"}}, "001002", Add::Sibling, "添加 001002 A2 同类",
         "001004", "\\\\A\\N", "001"},
        // gaps are not refilled
        {{{"001", "A"}, {"001002", "A2"}}, "001", Add::Child, "添加 001 A 子类", "001003", "\\\\A\\N", "001"},
        {{{"001", "A"}, {"001001", "A1"}, {"001001001", "A11"}}, "001001001", Add::Sibling, "添加 001001001 A11 同类",
         "001001002", "\\\\A\\A1\\N", "001001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TreeCodeEnv env;
        for (const auto& [code, name] : c.rows)
            env.addCategory(code, name);
        NameScript names;
        names.answers = {QString("N")};
        TreeWindow w(env.data);
        w.select(c.selected);
        w.click(c.command == Add::Child ? "btnAddChild" : "btnAddSibling");

        EXPECT_EQ(names.titles, QStringList{c.title});
        EXPECT_EQ(names.labels, QStringList{c.title});
        EXPECT_EQ(env.categoryName(c.code), "N");
        EXPECT_EQ(env.categoryPath(c.code), c.path);
        const QStringList siblings = w.children(c.parent);
        // The new node is appended as the last child of its parent.
        EXPECT_EQ(siblings.value(siblings.size() - 1), QString(c.code) + " N");
        EXPECT_EQ(DataWidgets::record(w.node(c.code)).path, c.path);
        // The record's depth equals the length of the code, three per level: 001001 has depth 6.
        EXPECT_EQ(DataWidgets::record(w.node(c.code)).depth, static_cast<int>(strlen(c.code)));
        // A single successful add is enough to mark the tree changed.
        EXPECT_TRUE(w.window.treeChanged());
        EXPECT_TRUE(env.seams.messages.messages.empty()) << env.seams.messages.texts().join("|").toStdString();
    }
}

// A level whose highest code is 999 cannot grow, so the refusal comes before any dialog opens.
// This holds when adding a sibling of 999, when adding a child of the root above 998 and 999, and
// when adding a sibling of 001999, which has children of its own.
TEST(TreeCodeAdd, ALevelThatHoldsNumber999IsRefusedWithoutAskingForAName)
{
    const struct Case {
        std::vector<std::pair<const char*, const char*>> rows;
        const char* selected;
        Add command;
    } cases[] = {
        {{{"999", "Z"}}, "999", Add::Sibling},
        {{{"998", "Y"}, {"999", "Z"}}, "000", Add::Child},
        {{{"001", "A"}, {"001999", "Z"}}, "001", Add::Child},
        {{{"001", "A"}, {"001999", "Z"}, {"001999001", "Z1"}}, "001999", Add::Sibling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        TreeCodeEnv env;
        for (const auto& [code, name] : c.rows)
            env.addCategory(code, name);
        const QStringList before = env.categories();
        NameScript names;
        names.answers = {QString("N")};
        TreeWindow w(env.data);
        w.select(c.selected);
        w.click(c.command == Add::Child ? "btnAddChild" : "btnAddSibling");

        EXPECT_TRUE(names.titles.isEmpty());
        ASSERT_EQ(env.seams.messages.messages.size(), 1u);
        EXPECT_EQ(env.seams.messages.messages[0].text, kLevelFull);
        EXPECT_EQ(env.seams.messages.messages[0].kind, MessRefusal);
        EXPECT_EQ(env.categories(), before);
        EXPECT_FALSE(w.window.treeChanged());
    }
}

TEST_F(TreeCodeTest, TheRootGetsNoSibling)
{
    NameScript names;
    TreeWindow w(data);
    w.select("000");
    w.click("btnAddSibling");
    EXPECT_TRUE(names.titles.isEmpty());
    // Asking for a sibling of the root gives a notice and opens no name dialog.
    EXPECT_EQ(seams.messages.texts(), QStringList{"不能增加根节点的同类节点，该节点只能增加子节点！"});
    EXPECT_EQ(seams.messages.messages[0].kind, MessNotice);
    EXPECT_TRUE(categories().isEmpty());
}

TEST_F(TreeCodeTest, ACancelledOrRefusedNameAddsNothing)
{
    addCategory("001", "A");
    NameScript names;
    // The first dialog is cancelled. The second gets blanks, which the dialog refuses with the
    // only message, and NameScript then cancels it, so refused counts one and nothing is added.
    names.answers = {std::nullopt, QString("  ")};
    TreeWindow w(data);
    w.select("001");
    w.click("btnAddChild");
    w.click("btnAddSibling");
    EXPECT_EQ(names.titles.size(), 2);
    EXPECT_EQ(names.refused, 1);
    EXPECT_EQ(seams.messages.texts(), QStringList{"部门名称不能为空！"});
    EXPECT_EQ(categories(), QStringList{"001 A \\\\A"});
    EXPECT_EQ(w.children("000"), QStringList{"001 A"});
    EXPECT_TRUE(w.children("001").isEmpty());
    EXPECT_FALSE(w.window.treeChanged());
}

TEST_F(TreeCodeTest, NamesWithQuotesAndBlanksAreStoredAsTyped)
{
    const QString quoted = "O'Neil \"甲\" ' or '1'='1";
    const QString blanks = "  档案 '乙'  ";
    NameScript names;
    names.answers = {quoted, blanks};
    TreeWindow w(data);
    // No node was selected yet, so this first add goes under the root as 001.
    w.click("btnAddChild");
    w.select("001");
    w.click("btnAddChild");

    EXPECT_EQ(categoryName("001"), quoted);
    // The path is built from the name exactly as typed: quotes are stored as part of the value,
    // and blanks are not trimmed.
    EXPECT_EQ(categoryPath("001"), "\\\\" + quoted);
    EXPECT_EQ(categoryName("001001"), blanks);
    EXPECT_EQ(categoryPath("001001"), "\\\\" + quoted + "\\" + blanks);
    EXPECT_EQ(w.text("001001"), blanks);
    EXPECT_TRUE(seams.messages.messages.empty()) << seams.messages.texts().join("|").toStdString();
}

TEST_F(TreeCodeTest, AFailingInsertReportsTheConnectionAndLeavesTheTree)
{
    addCategory("001", "A");
    // The trigger aborts the insert, so the window reports the connection message, adds no node
    // and leaves treeChanged false.
    failOn("before insert");
    NameScript names;
    names.answers = {QString("B")};
    TreeWindow w(data);
    w.select("001");
    w.click("btnAddSibling");
    ASSERT_EQ(seams.messages.messages.size(), 1u);
    EXPECT_EQ(seams.messages.messages[0].text, kConnectionFailed);
    EXPECT_EQ(seams.messages.messages[0].kind, MessFailure);
    EXPECT_EQ(w.children("000"), QStringList{"001 A"});
    EXPECT_FALSE(w.window.treeChanged());
}

// ---- renaming ----

TEST_F(TreeCodeRenameTest, RenamingAClassRewritesItsSubtreeAndArchivesButNotTheSiblingAB)
{
    NameScript names;
    names.answers = {QString("Z")};
    TreeWindow w(data);
    w.select("001");
    // Ctrl+S on the tree starts the same rename as btnModify, proposing the current name A.
    w.press(Qt::Key_S, Qt::ControlModifier);

    EXPECT_EQ(names.titles, QStringList{"修改类别 001 A 子类"});
    EXPECT_EQ(names.proposed, QStringList{"A"});
    // Only A and the categories below it move in both tables; AB and its child keep their paths.
    EXPECT_EQ(categories(), (QStringList{"001 Z \\\\Z", "001001 C \\\\Z\\C", "001001001 D \\\\Z\\C\\D", "002 AB \\\\AB",
                                         "002001 X \\\\AB\\X"}));
    EXPECT_EQ(archives(), (QStringList{"at \\\\A \\\\Z", "at \\\\A\\C \\\\Z\\C", "at \\\\A\\C\\D \\\\Z\\C\\D", "at \\\\AB \\\\AB",
                                       "at \\\\AB\\X \\\\AB\\X"}));
    EXPECT_EQ(w.text("001"), "Z");
    EXPECT_TRUE(w.window.treeChanged());
    EXPECT_TRUE(seams.messages.messages.empty()) << seams.messages.texts().join("|").toStdString();

    // The nodes below carry the new path: a child added under C lands under Z.
    names.answers = {QString("E")};
    w.select("001001");
    w.click("btnAddChild");
    // D keeps the path that was rewritten in the database. E is built from C's node record, which
    // after the rename holds \\Z\\C.
    EXPECT_EQ(categoryPath("001001001"), "\\\\Z\\C\\D");
    EXPECT_EQ(categoryPath("001001002"), "\\\\Z\\C\\E");
}

TEST_F(TreeCodeRenameTest, RenamingADeeperClassKeepsItsParentsPath)
{
    NameScript names;
    // The quote in the new name goes into every rewritten path unchanged.
    names.answers = {QString("C'2")};
    TreeWindow w(data);
    w.select("001001");
    w.click("btnModify");
    EXPECT_EQ(names.titles, QStringList{"修改类别 001001 C 子类"});
    EXPECT_EQ(categoryPath("001"), "\\\\A");
    EXPECT_EQ(categoryPath("001001"), "\\\\A\\C'2");
    EXPECT_EQ(categoryName("001001"), "C'2");
    EXPECT_EQ(categoryPath("001001001"), "\\\\A\\C'2\\D");
    // The parent's archive at \\A stays as it was; only paths at \\A\\C or below it change.
    EXPECT_EQ(archivePath("at \\\\A"), "\\\\A");
    EXPECT_EQ(archivePath("at \\\\A\\C\\D"), "\\\\A\\C'2\\D");
}

TEST_F(TreeCodeRenameTest, AChangeOfLetterCaseOrTrailingBlanksAloneSavesNothing)
{
    const QStringList categoriesBefore = categories(), archivesBefore = archives();
    NameScript names;
    // Neither "a" nor "A  " counts as a new name, and the third dialog is cancelled. None of the
    // three writes anything or marks the tree changed.
    names.answers = {QString("a"), QString("A  "), std::nullopt};
    TreeWindow w(data);
    w.select("001");
    for (int i = 0; i < 3; ++i)
        w.click("btnModify");
    EXPECT_EQ(names.titles.size(), 3);
    EXPECT_EQ(categories(), categoriesBefore);
    EXPECT_EQ(archives(), archivesBefore);
    EXPECT_EQ(w.text("001"), "A");
    EXPECT_FALSE(w.window.treeChanged());
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(TreeCodeRenameTest, TheRootIsNotRenamed)
{
    NameScript names;
    TreeWindow w(data);
    w.select("000");
    // Renaming the root opens no dialog and shows no message.
    w.click("btnModify");
    EXPECT_TRUE(names.titles.isEmpty());
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST(TreeCodeRenameFailure, AStatementFailingMidwayLeavesEveryPathAsItWas)
{
    // A forty-character name: the last two cases place a row holding it under A, and the rename's
    // rewrite of that table then fails on that row.
    const QString longName = QString(40, QChar(u'长'));
    const struct Case {
        const char* what;
        std::function<void(TreeCodeEnv&)> arrange;
        QString message;
    } cases[] = {
        {"the final update", [](TreeCodeEnv& env) { env.failOn("before update of F_name"); }, kConnectionFailed},
        {"the category rewrite, after the archives were rewritten",
         [&](TreeCodeEnv& env) { env.addCategory("001001002", longName); }, kOperationFailed},
        {"the archive rewrite", [&](TreeCodeEnv& env) { env.addArchive("long", "\\\\A\\C\\" + longName); }, kOperationFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TreeCodeEnv env;
        env.addCategory("001", "A");
        env.addCategory("001001", "C");
        env.addCategory("002", "AB");
        env.addArchive("a", "\\\\A");
        env.addArchive("c", "\\\\A\\C");
        c.arrange(env);
        const QStringList categoriesBefore = env.categories(), archivesBefore = env.archives();
        NameScript names;
        // The new name is five characters longer than A, which lengthens every path that moves.
        names.answers = {QString("AAAAAA")};
        TreeWindow w(env.data);
        w.select("001");
        w.click("btnModify");

        EXPECT_EQ(env.seams.messages.texts(), QStringList{c.message});
        EXPECT_EQ(env.seams.messages.messages.at(0).kind, MessFailure);
        EXPECT_EQ(env.categories(), categoriesBefore);
        EXPECT_EQ(env.archives(), archivesBefore);
        // After a failure, neither the node text nor the child's stored path in the tree changes.
        EXPECT_EQ(w.text("001"), "A");
        EXPECT_EQ(DataWidgets::record(w.node("001001")).path, "\\\\A\\C");
        EXPECT_FALSE(w.window.treeChanged());
        // The rename runs in one transaction. Even when the archives were already rewritten, it is
        // rolled back and closed, so both tables match their state from before.
        EXPECT_FALSE(env.data.connection().inTransaction());
    }
}

TEST(TreeCodeRenameWide, ANameOutsideTheBasicPlaneMovesEveryPathBelowItIntact)
{
    // 𠮷 is one character to the database and two UTF-16 units to the program.
    const struct Case {
        const char* what;
        const char* code;
        QString newName;
        QStringList categories, archives;
    } cases[] = {
        {"the wide class itself", "001", "Z",
         {"001 Z \\\\Z", "001001 C \\\\Z\\C", "001001001 D \\\\Z\\C\\D", "002 𠮷B \\\\𠮷B"},
         {"a \\\\Z", "b \\\\𠮷B", "c \\\\Z\\C", "d \\\\Z\\C\\D"}},
        {"a class below the wide one", "001001", "E",
         {"001 𠮷 \\\\𠮷", "001001 E \\\\𠮷\\E", "001001001 D \\\\𠮷\\E\\D", "002 𠮷B \\\\𠮷B"},
         {"a \\\\𠮷", "b \\\\𠮷B", "c \\\\𠮷\\E", "d \\\\𠮷\\E\\D"}},
        {"a plain name becoming wide", "001001", "𠮷𠮷",
         {"001 𠮷 \\\\𠮷", "001001 𠮷𠮷 \\\\𠮷\\𠮷𠮷", "001001001 D \\\\𠮷\\𠮷𠮷\\D", "002 𠮷B \\\\𠮷B"},
         {"a \\\\𠮷", "b \\\\𠮷B", "c \\\\𠮷\\𠮷𠮷", "d \\\\𠮷\\𠮷𠮷\\D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TreeCodeEnv env;
        env.addCategory("001", "𠮷");
        env.addCategory("001001", "C");
        env.addCategory("001001001", "D");
        // 𠮷B begins with the same character as 𠮷, and in every case it must keep its paths.
        env.addCategory("002", "𠮷B");
        env.addArchive("a", "\\\\𠮷");
        env.addArchive("b", "\\\\𠮷B");
        env.addArchive("c", "\\\\𠮷\\C");
        env.addArchive("d", "\\\\𠮷\\C\\D");
        const QString oldPath = env.categoryPath(c.code);
        // The parent is looked up from the first three digits only, which is enough for the one-
        // and two-level codes these cases use.
        const QString parentPath = QString(c.code).size() > 3 ? env.categoryPath(QString(c.code).left(3)) : QStringLiteral("\\\\");
        // These calls go straight to the service with the old path and the new one from childPath,
        // without the window.
        TreeCodeService service(env.data);
        EXPECT_TRUE(service.rename(c.code, c.newName, oldPath, TreeCodeService::childPath(parentPath, c.newName)));
        EXPECT_EQ(env.categories(), c.categories);
        EXPECT_EQ(env.archives(), c.archives);
        EXPECT_TRUE(env.seams.messages.messages.empty());
    }
}

TEST(TreeCodeRenameBusy, ARenameWhileAnotherWorkstationWritesIsReportedAsBusyAndChangesNothing)
{
    TreeCodeEnv env;
    env.addCategory("001", "A");
    env.addArchive("a", "\\\\A");
    // The short busy timeout limits how long the rename waits on the other connection's open
    // transaction before it gives up.
    env.data.connection().setBusyTimeout(200);
    const QStringList categoriesBefore = env.categories(), archivesBefore = env.archives();
    Connection otherWorkstation;
    ASSERT_TRUE(otherWorkstation.open(env.program.databaseFile()));
    // The second connection stands for another workstation, keeping a transaction open during the
    // rename and rolling it back only afterwards.
    otherWorkstation.begin();
    TreeCodeService service(env.data);
    EXPECT_FALSE(service.rename("001", "Z", "\\\\A", "\\\\Z"));
    otherWorkstation.rollback();
    // The busy case gets its own message, not the general failure texts.
    EXPECT_EQ(env.seams.messages.texts(), QStringList{"数据库正被其它工作站使用，请稍后再试！"});
    EXPECT_EQ(env.categories(), categoriesBefore);
    EXPECT_EQ(env.archives(), archivesBefore);
    EXPECT_FALSE(env.data.connection().inTransaction());
}

// ---- deleting ----

TEST_F(TreeCodeTest, DeletingAsksFirstThenRemovesTheWholeSubtreeAndLeavesArchives)
{
    addCategory("001", "A");
    addCategory("001001", "B");
    addCategory("001001001", "C");
    addCategory("001002", "B2");
    addCategory("002", "D");
    addCategory("002001", "D1");
    addArchive("b", "\\\\A\\B");
    TreeWindow w(data);

    w.select("001002");
    // MessNo declines the question, so nothing is removed and the tree is unchanged.
    seams.messages.answers = {MessNo};
    w.press(Qt::Key_Delete);
    // The question names the node as its code followed directly by its name, with no blank between
    // them.
    EXPECT_EQ(seams.messages.texts(), QStringList{"真的要删除当前节点 “001002B2” 吗？"});
    EXPECT_EQ(seams.messages.messages[0].kind, MessQuestion);
    EXPECT_NE(w.node("001002"), nullptr);
    EXPECT_FALSE(w.window.treeChanged());

    seams.messages.clear();
    w.select("001");
    seams.messages.answers = {MessYes};
    w.click("btnDelete");
    // For a node with children, only the question about deleting all of them is asked. One yes
    // removes 001 and its whole subtree, while the archive at \\A\\B keeps its path.
    EXPECT_EQ(seams.messages.texts(), QStringList{"此节点包含有子节点，真的要删除所有的子节点吗？"});
    EXPECT_EQ(categories(), (QStringList{"002 D \\\\D", "002001 D1 \\\\D\\D1"}));
    EXPECT_EQ(w.node("001"), nullptr);
    EXPECT_EQ(w.node("001001001"), nullptr);
    EXPECT_EQ(archivePath("b"), "\\\\A\\B");
    EXPECT_TRUE(w.window.treeChanged());
}

// A new code is one above the highest existing sibling, so deleting 001003 frees that number to be
// given again.
TEST_F(TreeCodeTest, AfterDeletingTheHighestChildItsNumberIsGivenAgain)
{
    addCategory("001", "A");
    addCategory("001001", "A1");
    addCategory("001002", "A2");
    addCategory("001003", "A3");
    NameScript names;
    names.answers = {QString("new")};
    TreeWindow w(data);
    w.select("001003");
    seams.messages.answers = {MessYes};
    w.click("btnDelete");
    w.select("001");
    w.click("btnAddChild");
    EXPECT_EQ(categoryName("001003"), "new");
    EXPECT_EQ(w.children("001"), (QStringList{"001001 A1", "001002 A2", "001003 new"}));
}

TEST_F(TreeCodeTest, TheRootIsNeverDeleted)
{
    addCategory("001", "A");
    TreeWindow w(data);
    w.select("000");
    seams.messages.answers = {MessYes};
    w.press(Qt::Key_Delete);
    // Deleting the root gives a notice even though the answer queued for it is yes, and the row
    // 001 stays.
    EXPECT_EQ(seams.messages.texts(), QStringList{"不能删除根节点！"});
    EXPECT_EQ(seams.messages.messages[0].kind, MessNotice);
    EXPECT_NE(w.node("000"), nullptr);
    EXPECT_EQ(categories().size(), 1);
}

TEST_F(TreeCodeTest, AFailingDeleteIsReportedAndTheNodeStillLeavesForAReload)
{
    addCategory("001", "A");
    failOn("before delete");
    TreeWindow w(data);
    w.select("001");
    seams.messages.answers = {MessYes};
    w.click("btnDelete");
    // The failed delete is reported after the question, yet the node is removed from the tree and
    // treeChanged is set, so the caller reloads; the row itself stays in the table.
    EXPECT_EQ(seams.messages.texts(), (QStringList{"真的要删除当前节点 “001A” 吗？", kOperationFailed}));
    EXPECT_EQ(w.node("001"), nullptr);
    EXPECT_EQ(categories().size(), 1);
    EXPECT_TRUE(w.window.treeChanged());
}

// ---- the window ----

TEST_F(TreeCodeTest, TheWindowOffersItsFourCommandsInTheTreesMenuAndNoInPlaceEditing)
{
    addCategory("001", "A");
    TreeWindow w(data);
    QStringList menu;
    for (QAction* action : w.tree()->actions())
        menu << action->text();
    // The tree's context menu holds the four commands in this order.
    EXPECT_EQ(menu, (QStringList{"添加同类(&A)", "添加子类(&C)", "修    改(&E)", "删除(包含子类)"}));
    EXPECT_EQ(w.window.windowTitle(), "档案分类");
    EXPECT_EQ(w.text("000"), "档案分类");
    EXPECT_TRUE(w.expanded("000"));
    // The pick panel stays hidden in manage mode, and nodes can be neither edited in place nor
    // dragged.
    EXPECT_FALSE(w.window.findChild<QWidget*>("pnlPick")->isVisible());
    ASSERT_NE(w.node("001"), nullptr);
    EXPECT_FALSE(w.node("001")->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(w.tree()->dragDropMode(), QAbstractItemView::NoDragDrop);
}

TEST_F(TreeCodeTest, ManagingADoubleClickOnTheRootIsRefusedAndOnACategoryDoesNothing)
{
    addCategory("001", "A");
    TreeWindow w(data);
    // In manage mode a double click on the root is refused. A double click or Enter on a category
    // neither closes the window nor shows a message.
    w.doubleClick("000");
    EXPECT_EQ(seams.messages.texts(), QStringList{kRootNotChosen});
    w.doubleClick("001");
    w.press(Qt::Key_Return);
    EXPECT_EQ(seams.messages.texts().size(), 1);
    EXPECT_TRUE(w.window.isVisible());
}

TEST_F(TreeCodeTest, ManagingEndsAcceptedExactlyWhenTheTreeChanged)
{
    addCategory("001", "A");
    {
        // With nothing changed, Escape ends the window rejected.
        TreeWindow w(data);
        w.press(Qt::Key_Escape);
        EXPECT_TRUE(w.rejected());
    }
    {
        NameScript names;
        names.answers = {QString("B")};
        TreeWindow w(data);
        w.select("001");
        w.click("btnAddSibling");
        w.press(Qt::Key_Escape);
        EXPECT_TRUE(w.accepted());
    }
    {
        TreeWindow w(data);
        // 002 was added by the previous block in the same database, and deleting it counts as a
        // change, so close ends the window accepted.
        w.select("002");
        seams.messages.answers = {MessYes};
        w.press(Qt::Key_Delete);
        w.window.close();
        EXPECT_TRUE(w.accepted());
    }
}

TEST_F(TreeCodeTest, ManageReportsWhetherTheVisitChangedTheTree)
{
    addCategory("001", "A");
    {
        // The window is closed at once, so the tree is unchanged and manage returns false.
        WhenShown<TFrmTreeCodeMan> visit([](TFrmTreeCodeMan* window) { window->close(); });
        EXPECT_FALSE(TFrmTreeCodeMan::manage(nullptr));
    }
    NameScript names;
    names.answers = {QString("B")};
    // Nothing is selected, so the add goes under the root as 002 named B, and the visit counts as
    // a change.
    WhenShown<TFrmTreeCodeMan> visit([](TFrmTreeCodeMan* window) {
        QTest::mouseClick(window->findChild<QPushButton*>("btnAddChild"), Qt::LeftButton);
        QTest::keyClick(window->findChild<QTreeWidget*>("tvTree"), Qt::Key_Escape);
    });
    EXPECT_TRUE(TFrmTreeCodeMan::manage(nullptr));
    EXPECT_EQ(categoryPath("002"), "\\\\B");
}

// ---- picking ----

class TreeCodePickTest : public TreeCodeTest {
protected:
    TreeCodePickTest()
    {
        addCategory("001", "A");
        addCategory("001001", "C");
        addCategory("001001001", "D");
        addCategory("002", "B");
        addCategory("002001", "E");
    }
};

TEST_F(TreeCodePickTest, TheGivenPathIsSelectedAndExpandedAndOkReturnsIt)
{
    // In pick mode the given path selects and expands the matching node, and OK returns that
    // node's path.
    TreeWindow w(data, Mode::Pick, "\\\\A\\C");
    EXPECT_TRUE(w.window.findChild<QWidget*>("pnlPick")->isVisible());
    EXPECT_EQ(w.currentCode(), "001001");
    EXPECT_TRUE(w.expanded("001001"));
    w.click("btnOK");
    EXPECT_TRUE(w.accepted());
    EXPECT_EQ(w.window.pickedPath(), "\\\\A\\C");
}

TEST_F(TreeCodePickTest, ADoubleClickOrEnterChoosesTheNode)
{
    {
        TreeWindow w(data, Mode::Pick, "\\\\A");
        // A double click on a node accepts the window with that node's path, as does Enter on a
        // selected node.
        w.doubleClick("001001001");
        EXPECT_TRUE(w.accepted());
        EXPECT_EQ(w.window.pickedPath(), "\\\\A\\C\\D");
    }
    {
        TreeWindow w(data, Mode::Pick, "\\\\A");
        w.select("002001");
        w.press(Qt::Key_Return);
        EXPECT_TRUE(w.accepted());
        EXPECT_EQ(w.window.pickedPath(), "\\\\B\\E");
    }
    EXPECT_TRUE(seams.messages.messages.empty());
}

TEST_F(TreeCodePickTest, TheRootCannotBeChosen)
{
    // An unmatched path leaves the root current. OK, Enter and a double click on the root each
    // give the same refusal and leave the window open.
    TreeWindow w(data, Mode::Pick, "\\\\nowhere");
    EXPECT_EQ(w.currentCode(), "000");
    w.click("btnOK");
    w.press(Qt::Key_Return);
    w.doubleClick("000");
    EXPECT_EQ(seams.messages.texts(), (QStringList{kRootNotChosen, kRootNotChosen, kRootNotChosen}));
    EXPECT_TRUE(w.window.isVisible());
}

TEST_F(TreeCodePickTest, CancelReturnsTheGivenTextUnlessTheTreeChanged)
{
    {
        // Cancel returns the given text unchanged, even when it matches no category and another
        // node was selected.
        TreeWindow w(data, Mode::Pick, "\\\\typed by hand");
        w.select("002");
        w.click("btnCancel");
        EXPECT_TRUE(w.rejected());
        EXPECT_EQ(w.window.pickedPath(), "\\\\typed by hand");
    }
    NameScript names;
    names.answers = {QString("F")};
    // Once the tree has changed, Cancel accepts instead and returns the path of the current node,
    // here the new F under B.
    TreeWindow w(data, Mode::Pick, "\\\\B");
    w.click("btnAddChild");
    w.select("002002");
    w.click("btnCancel");
    EXPECT_TRUE(w.accepted());
    EXPECT_EQ(w.window.pickedPath(), "\\\\B\\F");
}

TEST_F(TreeCodePickTest, PickReturnsTheChosenPathOrTheGivenText)
{
    {
        WhenShown<TFrmTreeCodeMan> choose([](TFrmTreeCodeMan* window) {
            auto* tree = window->findChild<QTreeWidget*>("tvTree");
            // The window opens on 002 for \\B, expanded, so Down moves to its first child E before
            // Enter chooses it.
            EXPECT_EQ(DataWidgets::record(tree->currentItem()).code, "002");
            QTest::keyClick(tree, Qt::Key_Down);
            QTest::keyClick(tree, Qt::Key_Return);
        });
        EXPECT_EQ(TFrmTreeCodeMan::pick(nullptr, "\\\\B"), "\\\\B\\E");
    }
    // Escape cancels, and pick returns the given text unchanged.
    WhenShown<TFrmTreeCodeMan> cancel([](TFrmTreeCodeMan* window) { QTest::keyClick(window, Qt::Key_Escape); });
    EXPECT_EQ(TFrmTreeCodeMan::pick(nullptr, "\\\\A\\C"), "\\\\A\\C");
}

}
