#pragma once

#include <QObject>

class MainActions;
class QKeyEvent;
class QWidget;

// The main window's keys, seen before the focused control, which still
// receives them: Ctrl+A "新增", Ctrl+E "修改", Ctrl+S "删除", each while its
// action is visible; Delete "删除" as well, unless the focus is in a
// text-entry control, where it only deletes a character; Esc closes the window.
//
// Each key press is recognised once, at the first control it reaches, and its
// command runs after the key has been delivered. A command that opens a modal
// box therefore never runs while the same key is still travelling up through
// the window, whatever the box does to the focus.
class MainKeys : public QObject {
    Q_OBJECT
public:
    MainKeys(QWidget* window, const MainActions& actions);
    ~MainKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Command { None, New, Modify, Delete, Close };

    bool isFirstReceiver(const QWidget* widget) const;
    static Command commandFor(const QKeyEvent& key, const QWidget* receiver);
    void post(Command command);
    void run(Command command);
    void runIfVisible(const char* actionName);

    QWidget* m_window;
    const MainActions& m_actions;
    bool m_running = false;
};
