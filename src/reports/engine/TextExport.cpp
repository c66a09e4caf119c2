/*
 * Writes a prepared report's text to a file, either as semicolon-separated CSV or as plain text
 * with cells joined by two spaces. Both formats build the text with pagesText, which takes each
 * page's cell lines from PageText and ends each line with CRLF. Both then store the bytes in one
 * go with writeWhole.
 */
#include "reports/engine/ReportExport.h"

#include "reports/engine/PageText.h"
#include "reports/engine/PreparedReport.h"

#include <QSaveFile>

namespace ReportExport {

namespace {

bool writeWhole(const QString& path, const QByteArray& bytes, QString* reason)
{
    // QSaveFile replaces the target only on commit, so a failed write keeps any earlier file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QString csvCell(const QString& text)
{
    // Only cells with a separator, quote or newline are quoted, and inner quotes are doubled: a"b
    // becomes "a""b".
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    return QLatin1Char('"') + quoted.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

template <typename JoinLine>
QString pagesText(const PreparedReport& report, JoinLine join, const QString& pageBreak)
{
    QString text;
    for (int page = 0; page < report.pageCount(); ++page) {
        // The break goes only between pages; CSV passes an empty one, so its pages run on.
        if (page > 0)
            text += pageBreak;
        for (const QStringList& cells : PageText::lines(report, page))
            text += join(cells) + QStringLiteral("\r\n");
    }
    return text;
}

}

bool toCsv(const PreparedReport& report, const QString& path, QString* reason)
{
    const QString text = pagesText(
        report,
        [](const QStringList& cells) {
            QStringList quoted;
            for (const QString& cell : cells)
                quoted << csvCell(cell);
            return quoted.join(QLatin1Char(';'));
        },
        QString());
    // With a byte order mark, spreadsheet programs read the Chinese texts as UTF-8.
    return writeWhole(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8(), reason);
}

bool toText(const PreparedReport& report, const QString& path, QString* reason)
{
    const QString text = pagesText(
        report, [](const QStringList& cells) { return cells.join(QStringLiteral("  ")); }, QStringLiteral("\r\n"));
    return writeWhole(path, text.toUtf8(), reason);
}

}
