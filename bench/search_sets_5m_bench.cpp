// search_set_5m_<case>: milliseconds to compute the set of archives whose
// code, name or remarks contain a value (ArchiveSearch::idsContaining), on the
// 5,000,000-archive demo database, median of five runs after one untimed run.
// Baseline: the archive list's statement for the same search ("select * from
// t_Files where (1=1) and f_name like '%value%' escape '!'  order by F_code"),
// as the engine receives it, stepped with the SQLite C API to its first 40
// rows, every value copied; median of five runs in the same process.
// search_set_5m: the median of those medians over the values of 2 or more
// characters, with the median of their baselines.
#include "admin/Session.h"
#include "db/ArchiveSearch.h"
#include "db/Connection.h"
#include "demo/GuiPlatform.h"
#include "main/ArchiveListStatement.h"
#include "support/BenchData.h"
#include "support/BenchReport.h"
#include "support/BenchTiming.h"
#include "support/RawReader.h"

#include <QGuiApplication>

namespace {

constexpr int kRuns = 5;
constexpr size_t kFirstRows = 40;

struct SearchCase {
    const char* name;
    SearchField field;
    const char* value;
};

// Chinese and ASCII, 1, 2 and 3 or more characters, few and many matches.
const SearchCase kCases[] = {
    {"zh2_none", SearchField::Name, "蓝鲸"},
    {"zh2_some", SearchField::Name, "燕个"},
    {"zh2_many", SearchField::Name, "合同"},
    {"zh2_remarks", SearchField::Remarks, "档案"},
    {"zh3_some", SearchField::Name, "污水处理站"},
    {"zh3_many", SearchField::Name, "财务报表"},
    {"zh3_remarks", SearchField::Remarks, "原件一份"},
    {"ascii2_none", SearchField::Name, "qz"},
    {"ascii2_some", SearchField::Name, "o'"},
    {"ascii2_many", SearchField::Name, "dw"},
    {"ascii2_all", SearchField::Code, "20"},
    {"ascii3_one", SearchField::Code, "WS03-2019-0041"},
    {"ascii3_few", SearchField::Name, "ht-2019-89"},
    {"ascii3_many", SearchField::Remarks, "pdf/a"},
    {"zh1", SearchField::Name, "燕"},
    {"ascii1", SearchField::Code, "7"},
    {"empty", SearchField::Name, ""},
};

ArchiveTextColumn columnOf(SearchField field)
{
    switch (field) {
    case SearchField::Code: return ArchiveTextColumn::Code;
    case SearchField::Remarks: return ArchiveTextColumn::Remarks;
    default: return ArchiveTextColumn::Name;
    }
}

int characters(const char* value)
{
    return static_cast<int>(QString::fromUtf8(value).toUcs4().size());
}

}

int main(int argc, char* argv[])
{
    chooseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    const QString file = BenchData::demoDatabase5m();
    Connection connection;
    QString reason;
    if (!connection.open(file, &reason)) {
        BenchReport::note("search_set_5m: " + reason.toStdString());
        return 1;
    }
    RawReader raw(file);
    std::vector<double> setMedians, baselineMedians;
    for (const SearchCase& search : kCases) {
        const QString value = QString::fromUtf8(search.value);
        ArchiveListFilter filter;
        filter.searchField = search.field;
        filter.searchValue = value;
        const QByteArray statement = connection.translate(ArchiveListStatement::build(filter, Session())).toUtf8();
        std::vector<double> setSeconds, rawSeconds;
        size_t found = 0;
        for (int run = 0; run <= kRuns; ++run) {
            const double computing = secondsOf(
                [&] { found = ArchiveSearch::idsContaining(connection, columnOf(search.field), value).size(); });
            std::vector<RawReader::Column> columns;
            const double stepping = secondsOf([&] { raw.load(statement.constData(), columns, kFirstRows); });
            if (run == 0)
                continue;
            setSeconds.push_back(computing * 1000);
            rawSeconds.push_back(stepping * 1000);
        }
        BenchReport::note(std::string(search.name) + ": \"" + search.value + "\", " + std::to_string(found)
                          + " archives");
        const double set = median(setSeconds), baseline = median(rawSeconds);
        BenchReport::figure(std::string("search_set_5m_") + search.name, set, "ms", baseline);
        if (characters(search.value) >= 2) {
            setMedians.push_back(set);
            baselineMedians.push_back(baseline);
        }
    }
    BenchReport::figure("search_set_5m", median(setMedians), "ms", median(baselineMedians));
    return 0;
}
