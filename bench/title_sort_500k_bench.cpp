// title_sort_500k, title_sort_500k_stall: a click on the title of 档案名称 in
// the main window on the 500,000-archive demo database, offscreen, as
// TitleSortRun measures it (median of 5 new windows after one untimed).
#include "demo/GuiPlatform.h"
#include "support/BenchData.h"
#include "support/ListProbe.h"
#include "support/RawReader.h"
#include "support/TitleSortRun.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    chooseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    const QString file = BenchData::demoDatabase500k();
    ListProbe probe(file, QStringLiteral("title-sort-500k"));
    if (!probe.ready())
        return 1;
    RawReader raw(file);
    return TitleSortRun::measure(probe, raw, "title_sort_500k", QStringLiteral("F_name"), 5, 600000) ? 0 : 1;
}
