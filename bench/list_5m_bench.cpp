// The archive list of the main window on the 5,000,000-archive demo database,
// as admin sees it (no department restriction), offscreen:
//   list_first_rows_5m  milliseconds from the end of the login (the session
//                       started, the window shown) until the grid paints the
//                       first rows; median of 5 new windows after one untimed.
//                       Baseline: the start statement ("select * from t_Files
//                       where (1=1)  order by F_code"), as the engine receives
//                       it, stepped with the SQLite C API to its first 40 rows.
//   list_all_rows_5m    the same until the count label shows all 5,000,000.
//   search_first_rows_5m_<case>, search_count_5m_<case>: milliseconds from a
//                       keystroke in the search box that makes the value
//                       until the grid paints the found rows, and until the
//                       count label shows their number; median of 3 after
//                       one untimed, each from the full list. Baseline: the
//                       list's statement for the same search ("… and f_name
//                       like '%value%' escape '!' order by F_code") stepped
//                       with the SQLite C API to its first 40 rows.
//   search_first_rows_5m  the median of the cases' medians, with the median
//                       of their baselines; search_count_5m the same over
//                       the values of 2 or more characters.
//   ui_stall_5m         the longest time the window's event loop went
//                       unserved (a 0 ms timer's longest gap) while six
//                       characters were typed as key events at 8 keys per
//                       second, and until the last count was shown; the
//                       worst of the typed values. Baseline: the same gap
//                       measured while the window idles for as long.
//   list_memory_5m      bytes the archive list holds (the keys in order, the
//                       pages of rows kept, the order of all archives and the
//                       filters' sets) with all 5,000,000 archives listed.
//                       Baseline: the size of the values of those rows as
//                       UTF-8 text, which a list holding values would hold
//                       at least.
//   title_sort_5m       a click on the title of 档案名称, as TitleSortRun
//                       measures it (median of 3 new windows after one untimed).
#include "db/DataModule.h"
#include "demo/GuiPlatform.h"
#include "main/ui/TFrmMain.h"
#include "support/BenchData.h"
#include "support/BenchReport.h"
#include "support/BenchTiming.h"
#include "support/ListProbe.h"
#include "support/RawReader.h"
#include "support/TitleSortRun.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

constexpr int kTimeoutMs = 600000;
constexpr size_t kFirstRows = 40;

struct SearchCase {
    const char* name;
    int field; // the entry of the search field drop-down: 0 code, 1 name, 2 remarks
    const char* value;
};

// Chinese and ASCII, 1, 2 and 3 or more characters, few and many matches.
const SearchCase kCases[] = {
    {"zh2_none", 1, "蓝鲸"},       {"zh2_some", 1, "燕个"},          {"zh2_many", 1, "合同"},
    {"zh2_remarks", 2, "档案"},    {"zh3_some", 1, "污水处理站"},    {"zh3_many", 1, "财务报表"},
    {"ascii2_none", 1, "qz"},      {"ascii2_many", 1, "dw"},         {"ascii2_all", 0, "20"},
    {"ascii3_one", 0, "WS03-2019-0041"}, {"ascii3_few", 1, "ht-2019-89"}, {"ascii3_many", 2, "pdf/a"},
    {"zh1", 1, "燕"},              {"ascii1", 0, "7"},
};

// Six characters typed one by one, Chinese and ASCII.
const SearchCase kTyped[] = {
    {"zh", 1, "财务报表附件"},
    {"ascii", 0, "WS03-2"},
};

int characters(const char* value)
{
    return static_cast<int>(QString::fromUtf8(value).toUcs4().size());
}

double firstRowsSeconds(RawReader& raw, const QByteArray& statement)
{
    std::vector<RawReader::Column> columns;
    return secondsOf([&] { raw.load(statement.constData(), columns, kFirstRows); });
}

class List5m {
public:
    List5m(ListProbe& probe, RawReader& raw) : m_probe(probe), m_raw(raw) {}

    bool login()
    {
        const QByteArray start = m_probe.data().connection()
                                     .translate(QStringLiteral("select * from t_Files where (1=1)  order by F_code"))
                                     .toUtf8();
        std::vector<double> first, all, baseline;
        for (int run = 0; run <= 5; ++run) {
            const ListProbe::Timing timing = m_probe.logIn(kTimeoutMs);
            if (timing.allRows < 0) {
                BenchReport::note("list_first_rows_5m: the list was not shown");
                return false;
            }
            const double stepping = firstRowsSeconds(m_raw, start) * 1000;
            if (run == 0)
                continue;
            first.push_back(timing.firstPaint);
            all.push_back(timing.allRows);
            baseline.push_back(stepping);
        }
        BenchReport::note("list_first_rows_5m: " + std::to_string(m_probe.window().archives().recordCount()) + " archives");
        BenchReport::figure("list_first_rows_5m", median(first), "ms", median(baseline));
        BenchReport::figure("list_all_rows_5m", median(all), "ms");
        return true;
    }

    bool searches()
    {
        std::vector<double> firstMedians, firstBaselines, countMedians, countBaselines;
        for (const SearchCase& search : kCases) {
            std::vector<double> first, all, baseline;
            for (int run = 0; run <= 3; ++run) {
                showAll(search.field);
                const ListProbe::Timing timing = m_probe.time([&] { box()->setText(QString::fromUtf8(search.value)); }, kTimeoutMs);
                if (timing.allRows < 0) {
                    BenchReport::note(std::string(search.name) + ": the search did not end");
                    return false;
                }
                const QByteArray statement =
                    m_probe.data().connection().translate(m_probe.window().archives().statement()).toUtf8();
                const double stepping = firstRowsSeconds(m_raw, statement) * 1000;
                if (run == 0)
                    continue;
                first.push_back(timing.firstPaint);
                all.push_back(timing.allRows);
                baseline.push_back(stepping);
            }
            BenchReport::note(std::string(search.name) + ": \"" + search.value + "\", "
                              + std::to_string(m_probe.window().archives().recordCount()) + " archives");
            const double firstMedian = median(first), countMedian = median(all), base = median(baseline);
            BenchReport::figure(std::string("search_first_rows_5m_") + search.name, firstMedian, "ms", base);
            BenchReport::figure(std::string("search_count_5m_") + search.name, countMedian, "ms", base);
            firstMedians.push_back(firstMedian);
            firstBaselines.push_back(base);
            if (characters(search.value) >= 2) {
                countMedians.push_back(countMedian);
                countBaselines.push_back(base);
            }
        }
        BenchReport::figure("search_first_rows_5m", median(firstMedians), "ms", median(firstBaselines));
        BenchReport::figure("search_count_5m", median(countMedians), "ms", median(countBaselines));
        return true;
    }

    void typing()
    {
        double worst = 0, idleWorst = 0;
        for (const SearchCase& typed : kTyped) {
            showAll(typed.field);
            const double typingStall = stallWhileTyping(QString::fromUtf8(typed.value));
            BenchReport::note(std::string("ui_stall_5m ") + typed.name + ": \"" + typed.value + "\", "
                              + std::to_string(typingStall) + " ms, "
                              + std::to_string(m_probe.window().archives().recordCount()) + " archives");
            EventLoopGaps idle;
            idle.start();
            ListProbe::serve(1000);
            worst = std::max(worst, typingStall);
            idleWorst = std::max(idleWorst, idle.longest());
        }
        BenchReport::figure("ui_stall_5m", worst, "ms", idleWorst);
    }

    void memory()
    {
        showAll(1);
        const size_t held = m_probe.window().archives().memoryBytes();
        const uint64_t values = m_raw.textBytes("select * from t_Files");
        BenchReport::figure("list_memory_5m", static_cast<double>(held), "bytes", static_cast<double>(values));
    }

    bool titleSort()
    {
        return TitleSortRun::measure(m_probe, m_raw, "title_sort_5m", QStringLiteral("F_name"), 3, kTimeoutMs);
    }

private:
    QLineEdit* box() { return m_probe.window().findChild<QLineEdit*>(QStringLiteral("edtSearchValue")); }

    // The full list in code order, the search field chosen.
    void showAll(int field)
    {
        m_probe.window().findChild<QComboBox*>(QStringLiteral("cbSearchField"))->setCurrentIndex(field);
        box()->clear();
        m_probe.settle(kTimeoutMs);
    }

    double stallWhileTyping(const QString& value)
    {
        EventLoopGaps gaps;
        QTimer keys;
        keys.setInterval(125);
        int typed = 0;
        QObject::connect(&keys, &QTimer::timeout, [&] {
            const QString key = value.mid(typed++, 1);
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, key);
            QApplication::sendEvent(box(), &press);
            QApplication::sendEvent(box(), &release);
            if (typed == value.size())
                keys.stop();
        });
        box()->setFocus();
        gaps.start();
        keys.start();
        while (keys.isActive())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        m_probe.settle(kTimeoutMs);
        if (box()->text() != value)
            BenchReport::note("ui_stall_5m: the box holds \"" + box()->text().toStdString() + "\"");
        return gaps.longest();
    }

    ListProbe& m_probe;
    RawReader& m_raw;
};

}

int main(int argc, char* argv[])
{
    chooseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const QString file = BenchData::demoDatabase5m();
    ListProbe probe(file, QStringLiteral("list-5m"));
    if (!probe.ready())
        return 1;
    RawReader raw(file);
    List5m bench(probe, raw);
    if (!bench.login())
        return 1;
    bench.typing();
    if (!bench.searches() || !bench.titleSort())
        return 1;
    bench.memory();
    return 0;
}
