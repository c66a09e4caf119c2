// tiles_50_scans: seconds from choosing the scanned images of an archive with
// fifty A4 scans at 300 dpi (2480 × 3508 JPEG pictures drawn here, about
// 1 MB each) to their tiles built: the image rows read from the database and
// each picture decoded at its tile's size and drawn on its tile. Median of 5
// after one untimed run. Baseline: the same fifty pictures, as files, decoded
// at their own size in one loop (what building the tiles from full-size
// pictures would cost before any drawing).
#include "db/DataModule.h"
#include "db/NewDatabase.h"
#include "demo/GuiPlatform.h"
#include "main/DetailQueries.h"
#include "main/ui/ImageTiles.h"
#include "platform/ProgramFolder.h"
#include "support/BenchData.h"
#include "support/BenchReport.h"
#include "support/BenchTiming.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <string>

namespace {

constexpr int kScans = 50;
constexpr int kRuns = 5;
constexpr QSize kA4At300Dpi(2480, 3508);

// A page as a scanner delivers it: a header band, a title, lines of text and a stamp.
QByteArray scan(int page)
{
    QImage image(kA4At300Dpi, QImage::Format_RGB32);
    image.fill(QColor(250, 249, 245));
    QPainter painter(&image);
    painter.fillRect(0, 0, image.width(), 260, QColor(30 + page % 5 * 40, 70, 140));
    QFont font;
    font.setPixelSize(90);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 300, image.width(), 200), Qt::AlignCenter, QStringLiteral("合同扫描件 第 %1 页").arg(page + 1));
    font.setPixelSize(44);
    painter.setFont(font);
    for (int line = 0; line < 55; ++line)
        painter.drawText(240, 640 + line * 50, QStringLiteral("第%1条 本合同一式两份，双方各执一份，自签字盖章之日起生效。%2").arg(line + 1).arg(page * 97 + line));
    painter.setPen(QPen(QColor(200, 30, 30), 12));
    painter.drawEllipse(QPoint(1900, 3200), 220, 220);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg", 85);
    return bytes;
}

}

int main(int argc, char* argv[])
{
    chooseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    QTemporaryDir folder(QDir(BenchData::workFolder()).filePath(QStringLiteral("tiles-XXXXXX")));
    ProgramFolder::set(folder.path());
    QString reason;
    const QString database = QDir(folder.path()).filePath(QStringLiteral("Dossara.mdb"));
    TdmData data(QDir(folder.path()).filePath(QStringLiteral("config.ini")));
    if (!NewDatabase::create(database, &reason) || !data.connection().open(database, &reason)) {
        BenchReport::note("tiles_50_scans: " + reason.toStdString());
        return 1;
    }

    data.connection().execute(QStringLiteral("insert into t_Files(F_code,F_name,F_mainID) values('HT-0001','五十页合同',1)"));
    QStringList files;
    qint64 bytes = 0;
    for (int page = 0; page < kScans; ++page) {
        const QByteArray picture = scan(page);
        bytes += picture.size();
        data.connection().execute(
            QStringLiteral("insert into t_TPrec(F_mainID,F_FileName,F_FileExt,F_HTimage) values(1,:name,'.jpg',:picture)"),
            {{QStringLiteral("name"), QStringLiteral("第%1页").arg(page + 1)}, {QStringLiteral("picture"), picture}});
        files << QDir(folder.path()).filePath(QStringLiteral("scan%1.jpg").arg(page + 1));
        QFile file(files.last());
        file.open(QIODevice::WriteOnly);
        file.write(picture);
    }
    BenchReport::note(std::to_string(kScans) + " scans of 2480 x 3508, " + std::to_string(bytes / kScans) + " bytes each");

    DetailQueries queries(data);
    queries.follow({1, 1});
    ImageTiles tiles;
    auto buildTiles = [&] {
        queries.open(DetailKind::Images);
        tiles.build(queries.rows(DetailKind::Images));
    };
    buildTiles();
    if (tiles.count() != kScans) {
        BenchReport::note("tiles_50_scans: " + std::to_string(tiles.count()) + " tiles built");
        return 1;
    }
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run)
        runs.push_back(secondsOf(buildTiles));

    std::vector<double> reads;
    std::vector<double> builds;
    for (int run = 0; run < kRuns; ++run) {
        reads.push_back(secondsOf([&] { queries.open(DetailKind::Images); }));
        builds.push_back(secondsOf([&] { tiles.build(queries.rows(DetailKind::Images)); }));
    }
    BenchReport::note("reading the rows " + std::to_string(median(reads)) + " s, building the tiles " + std::to_string(median(builds)) + " s");

    std::vector<double> baselines;
    for (int run = 0; run < kRuns; ++run) {
        baselines.push_back(secondsOf([&] {
            for (const QString& file : files) {
                const QImage picture(file);
                if (picture.size() != kA4At300Dpi)
                    BenchReport::note("tiles_50_scans: a scan did not decode");
            }
        }));
    }
    BenchReport::figure("tiles_50_scans", median(runs), "s", median(baselines));
    return 0;
}
