/*
 * Shared fixtures for the admin window tests. FakeHost plays the main window for SessionHost. Its
 * constructor creates one QAction for each governed action in Rights::table, plus a fixed set of
 * extra names, and one QMenu for each kMenus name, all as children of m_root and found by object
 * name. applyRights runs Rights::apply over that root, and tests read the result back through
 * shown, shownActions and shownMenus. sessionStarted counts sessions and records who started each
 * one. AdminTest adds two QLineEdit helpers to AdminDataTest.
 */
#pragma once

#include "admin/AdminData.h"
#include "admin/Rights.h"
#include "admin/ui/WindowRights.h"
#include "admin/Session.h"
#include "admin/SessionHost.h"
#include "app/IniSettings.h"
#include "db/DataModule.h"
#include "db/DataSet.h"
#include "platform/Passwords.h"
#include "support/Scripted.h"
#include "support/TempProgram.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>

// Stands in for the main window: every governed action, the menus and the
// approval buttons by object name, and a count of started sessions.
class FakeHost : public SessionHost {
public:
    // The object names of the governed menus; shownMenus reports them in this order.
    static inline const QStringList kMenus = {"MenuFile", "MenuEdit", "MenuOutput", "MenuStats", "MenuData"};

    FakeHost()
    {
        for (const Rights::GovernedAction& entry : Rights::table())
            m_actionNames << entry.actionName;
        // These names are not in the rights table but are created too, so tests can check what
        // happens to them.
        m_actionNames << "Action31" << "Action32" << "Action211" << "ActionLabels" << "tbSH" << "tbPZ" << "ToolAuditLog";
        for (const QString& name : m_actionNames)
            (new QAction(name, &m_root))->setObjectName(name);
        for (const QString& name : kMenus)
            (new QMenu(name, &m_root))->setObjectName(name);
    }

    QWidget* rightsRoot() { return &m_root; }
    // Rights are applied to the same root the tests query.
    void applyRights() override { Rights::apply(&m_root); }
    void sessionStarted() override
    {
        ++started;
        // The name is read at the moment of the call, so a later change to the session does not
        // alter it.
        startedFor = Session::current().operatorName;
    }

    QAction* action(const QString& name) const { return m_root.findChild<QAction*>(name); }
    // action returns null for a name the constructor did not create, so shown and menuShown only
    // work on those names.
    bool shown(const QString& name) const { return action(name)->isVisible(); }
    // A menu's visibility is read from its menuAction, which is also what showEverything sets.
    bool menuShown(const QString& name) const { return m_root.findChild<QMenu*>(name)->menuAction()->isVisible(); }

    // Sets every action and menu the same way, giving a known state before rights are applied.
    void showEverything(bool shown)
    {
        for (const QString& name : m_actionNames)
            action(name)->setVisible(shown);
        for (const QString& name : kMenus)
            m_root.findChild<QMenu*>(name)->menuAction()->setVisible(shown);
    }
    // The visible actions and buttons (menus excluded), sorted.
    QStringList shownActions() const
    {
        QStringList names;
        for (const QString& name : m_actionNames) {
            if (shown(name))
                names << name;
        }
        // Sorted, so comparisons do not depend on the order of the rights table.
        names.sort();
        return names;
    }
    QStringList shownMenus() const
    {
        QStringList names;
        for (const QString& menu : kMenus) {
            if (menuShown(menu))
                names << menu;
        }
        return names;
    }

    // Number of sessionStarted calls so far.
    int started = 0;
    QString startedFor;

private:
    QWidget m_root;
    QStringList m_actionNames;
};

// The data fixture with the widget helpers of the login windows.
class AdminTest : public AdminDataTest {
protected:
    static void retype(QLineEdit* box, const QString& text);
    static QChar passwordCharacter(QLineEdit* box)
    {
        // Asks the box's style for its password echo character, so a test can compare masked text
        // without fixing the character.
        return QChar(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box));
    }
};

inline void AdminTest::retype(QLineEdit* box, const QString& text)
{
    box->clear();
    // keyClicks sends key events, so the box's edit signals fire as they would for typing.
    QTest::keyClicks(box, text);
}
