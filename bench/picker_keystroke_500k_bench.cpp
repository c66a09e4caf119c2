// picker_keystroke_500k: milliseconds from a keystroke in the archive
// picker's name box ("档案名称：") to the first paint of the rows it brought,
// on the 500,000-archive demo database; the median over the keystrokes of
// a few names typed character by character, each after the list of the
// previous one is complete. Baseline: the same keystrokes in the main
// window's quick search on the archive name, measured in the same run.
#include "admin/Session.h"
#include "archive/ui/TDlgDangAnXz.h"
#include "db/DataModule.h"
#include "demo/GuiPlatform.h"
#include "main/ui/TFrmMain.h"
#include "platform/ui/DataGrid.h"
#include "support/BenchReport.h"
#include "support/BenchData.h"
#include "support/BenchTiming.h"
#include "support/ListProbe.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

constexpr int kTimeoutMs = 120000;
const QStringList kNames = {QStringLiteral("采购合同"), QStringLiteral("竣工验收"), QStringLiteral("财务决算")};

// Milliseconds from an action to the first paint of a grid after its rows changed.
class PaintClock : public QObject {
public:
    PaintClock(DataGrid* grid, RowSet& rows) : m_viewport(grid->viewport())
    {
        m_viewport->installEventFilter(this);
        connect(&rows, &RowSet::reset, this, [this] { m_changed = true; });
    }
    double time(const std::function<void()>& action)
    {
        m_changed = false;
        m_paintedAt = -1;
        m_clock.start();
        action();
        while (m_paintedAt < 0 && m_clock.elapsed() < kTimeoutMs)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return m_paintedAt;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_changed && m_paintedAt < 0)
            m_paintedAt = static_cast<double>(m_clock.nsecsElapsed()) / 1e6;
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_viewport;
    QElapsedTimer m_clock;
    bool m_changed = false;
    double m_paintedAt = -1;
};

void press(QLineEdit* box, QChar character)
{
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(box, &key);
}

void settle(StatementList& list)
{
    list.waitUntilOpened(kTimeoutMs);
    QApplication::processEvents();
}

// The milliseconds of every keystroke of the names typed into the box.
std::vector<double> typeNames(QLineEdit* box, DataGrid* grid, StatementList& list)
{
    PaintClock clock(grid, list);
    std::vector<double> times;
    for (const QString& name : kNames) {
        box->clear();
        settle(list);
        for (const QChar character : name) {
            times.push_back(clock.time([&] { press(box, character); }));
            settle(list);
        }
    }
    return times;
}

}

int main(int argc, char* argv[])
{
    chooseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    ListProbe probe(BenchData::demoDatabase500k(), QStringLiteral("picker"));
    if (!probe.ready())
        return 1;
    probe.logIn(kTimeoutMs);
    probe.settle(kTimeoutMs);

    TFrmMain& window = probe.window();
    window.findChild<QComboBox*>(QStringLiteral("cbSearchField"))->setCurrentIndex(1);
    probe.settle(kTimeoutMs);
    typeNames(window.findChild<QLineEdit*>(QStringLiteral("edtSearchValue")), window.archiveGrid(), window.archives()); // untimed
    const std::vector<double> mainList =
        typeNames(window.findChild<QLineEdit*>(QStringLiteral("edtSearchValue")), window.archiveGrid(), window.archives());

    TDlgDangAnXz picker(probe.data(), &window);
    picker.show();
    settle(picker.list());
    typeNames(picker.nameBox(), picker.grid(), picker.list()); // untimed
    const std::vector<double> picking = typeNames(picker.nameBox(), picker.grid(), picker.list());

    if (std::find(picking.begin(), picking.end(), -1.0) != picking.end()) {
        BenchReport::note("picker_keystroke_500k: a keystroke was not painted in time");
        return 1;
    }
    BenchReport::note("picker_keystroke_500k: slowest keystroke " + std::to_string(*std::max_element(picking.begin(), picking.end()))
                      + " ms, main list " + std::to_string(*std::max_element(mainList.begin(), mainList.end())) + " ms");
    BenchReport::figure("picker_keystroke_500k", median(picking), "ms", median(mainList));
    return 0;
}
