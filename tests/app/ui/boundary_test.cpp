/*
 * Checks that ErrorBoundary::deliver catches an exception thrown while an event is handled,
 * records it as exactly one message, returns false, and leaves later events to be delivered
 * normally. Throwing counts each QEvent::User it receives and then runs its fault, so a count of
 * one shows that the handler was reached before it threw. Each case pairs a thrown value with the
 * expected message text and kind. A fresh ScriptedSeams per case records those messages, so counts
 * never carry over between cases.
 */
#include "app/ui/ErrorBoundary.h"
#include "db/DbError.h"
#include "support/Scripted.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// An object whose handling of an event throws, as a window's handler may.
class Throwing : public QObject {
public:
    // The fault runs after the count goes up, so the count still shows that the handler ran even
    // when the fault throws.
    explicit Throwing(std::function<void()> fault) : m_fault(std::move(fault)) {}
    int handled = 0;

protected:
    bool event(QEvent* event) override
    {
        // Only User events run the fault. Any other event Qt sends falls through to QObject, so
        // the count stays at one per posted event.
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++handled;
        m_fault();
        return true;
    }

private:
    std::function<void()> m_fault;
};

}

TEST(ErrorBoundary, AnExceptionReachingTheEventLoopBecomesAMessageAndTheProgramGoesOn)
{
    // Each case has a trace label, the code that throws, and the text and kind of the one message
    // expected from it.
    const struct Case {
        const char* what;
        std::function<void()> fault;
        QString message;
        int kind;
    } cases[] = {
        {"a failing statement", [] { throw DbError("no such table: t_x", "select * from t_x"); }, "操作失败，请检查数据连接... ",
         MessFailure},
        {"a busy database", [] { throw DbError("database is locked", {}, DbFailure::Busy); }, "数据库正被其它工作站使用，请稍后再试！",
         MessRefusal},
        {"any other fault", [] { throw std::runtime_error("vector::at"); }, "程序运行出错：vector::at", MessFailure},
        {"something thrown that is no exception", [] { throw 42; }, "程序运行出错：未知错误", MessFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSeams seams;
        Throwing receiver(c.fault);
        QEvent event(QEvent::User);
        // notify hands the event straight to the receiver, so the exception only passes through
        // deliver. A false result shows that the thrown event counts as not handled.
        const bool handled = ErrorBoundary::deliver([&] { return QCoreApplication::instance()->notify(&receiver, &event); });
        EXPECT_FALSE(handled);
        EXPECT_EQ(receiver.handled, 1);
        // ASSERT ends this case before messages[0] is read if nothing was recorded.
        ASSERT_EQ(seams.messages.messages.size(), 1u);
        EXPECT_EQ(seams.messages.messages[0].text, c.message);
        EXPECT_EQ(seams.messages.messages[0].kind, c.kind);

        // The next event is delivered as usual.
        QEvent next(QEvent::User);
        // A receiver whose fault does nothing.
        Throwing quiet([] {});
        // This must succeed, and the message count must stay at 1, which shows that the earlier
        // exception left no state in the boundary.
        EXPECT_TRUE(ErrorBoundary::deliver([&] { return QCoreApplication::instance()->notify(&quiet, &next); }));
        EXPECT_EQ(quiet.handled, 1);
        EXPECT_EQ(seams.messages.messages.size(), 1u);
    }
}
