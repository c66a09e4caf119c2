/*
 * Picks a workbook reader for a file by its first eight bytes and, only when neither known
 * signature matches, by its suffix. The chosen reader's constructor does its own checks and may
 * throw as well.
 */
#include "reports/workbook/WorkbookFiles.h"

#include "reports/workbook/CsvWorkbook.h"
#include "reports/workbook/XlsWorkbook.h"
#include "reports/workbook/XlsxWorkbook.h"

#include <QFile>
#include <QFileInfo>

namespace WorkbookFiles {

std::unique_ptr<Workbook> open(const QString& file)
{
    QFile input(file);
    if (!QFileInfo(file).isFile() || !input.open(QIODevice::ReadOnly))
        throw WorkbookError(QStringLiteral("文件不存在或不能读取"));
    // At most eight bytes are read. A shorter file gives a shorter head, which matches neither
    // signature and falls through to the suffix test.
    const QByteArray head = input.read(8);
    input.close();
    if (head.startsWith("PK\x03\x04"))
        return std::make_unique<XlsxWorkbook>(file);
    // The compound file of Excel 97-2003; an encrypted .xlsx is one too, and
    // freexl finds no workbook in it.
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return std::make_unique<XlsWorkbook>(file);
    // A text file with any other suffix, or with none, is refused.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return std::make_unique<CsvWorkbook>(file);
    throw WorkbookError(QStringLiteral("不是 Excel 工作簿"));
}

}
