#include "reports/workbook/XlsWorkbook.h"

#include "reports/workbook/CellText.h"

#include <QFile>

#include <freexl.h>

namespace {

const QString kUnreadable = QStringLiteral("工作簿已损坏或不是 Excel 97-2003 工作簿");

QByteArray cellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        // Integers are written in plain decimal; doubles go through CellText::number.
        return QByteArray::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return CellText::number(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_TIME:
        // Texts, dates and times are taken as the text freexl gives for them.
        return QByteArray(cell.value.text_value);
    case FREEXL_CELL_DATETIME: {
        const QByteArray text(cell.value.text_value);
        // A date-time at midnight keeps only its first ten characters, the date part, so it reads
        // like a plain date.
        return text.endsWith(" 00:00:00") ? text.left(10) : text;
    }
    // Empty cells and any other types give an empty text, which readRows trims from the end of the
    // row.
    default:
        return {};
    }
}

}

XlsWorkbook::XlsWorkbook(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    if (freexl_open(path.constData(), &m_handle) != FREEXL_OK) {
        freexl_close(m_handle);
        m_handle = nullptr;
        throw WorkbookError(kUnreadable);
    }
    unsigned int info = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(m_handle);
        m_handle = nullptr;
        throw WorkbookError(QStringLiteral("工作簿有密码保护"));
    }
    unsigned int count = 0;
    freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count);
    // Sheet indexes are passed as unsigned short, hence the bound. A sheet whose name cannot be
    // read gets a name from its position, Sheet1, Sheet2 and so on.
    for (unsigned int i = 0; i < count && i < 65535; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(i), &name) == FREEXL_OK && name)
            m_sheets << QString::fromUtf8(name);
        else
            m_sheets << QStringLiteral("Sheet%1").arg(i + 1);
    }
    if (m_sheets.isEmpty()) {
        freexl_close(m_handle);
        m_handle = nullptr;
        throw WorkbookError(kUnreadable);
    }
}

XlsWorkbook::~XlsWorkbook()
{
    if (m_handle)
        freexl_close(m_handle);
}

QStringList XlsWorkbook::sheetNames() const
{
    return m_sheets;
}

bool XlsWorkbook::readRows(const QString& sheet, const RowVisitor& visit)
{
    // The sheet is found by its position in m_sheets, so with duplicate names the first one is
    // always read.
    const qsizetype index = m_sheets.indexOf(sheet);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (index < 0 || freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK
        || freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("没有工作表“") + sheet + QStringLiteral("”"));
    QByteArrayList cells;
    for (unsigned int row = 0; row < rows; ++row) {
        cells.clear();
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(m_handle, row, column, &cell) != FREEXL_OK)
                throw WorkbookError(kUnreadable);
            cells << cellText(cell);
        }
        // Trailing empty cells are dropped, so a row without values reaches the visitor as an
        // empty list.
        while (!cells.isEmpty() && cells.constLast().isEmpty())
            cells.removeLast();
        // Progress is the fraction of rows done: with 4 rows, row 0 reports 0.25 and the last
        // reports 1.0.
        if (!visit(cells, double(row + 1) / rows))
            return false;
    }
    return true;
}
