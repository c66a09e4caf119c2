/*
 * Writes a row source into a one-sheet spreadsheet file through the libxlsxwriter functions that
 * XlsxLibrary supplies. write() writes the titles of the visible columns into row 0 and then each
 * data row through writeRow(), which hands typed columns to writeTyped(). Progress can cancel the
 * run. Once created, the workbook is always closed, and a cancelled or failed file is removed.
 */
#include "reports/SpreadsheetExport.h"

#include "db/DateText.h"
#include "reports/SpreadsheetFormat.h"
#include "reports/XlsxLibrary.h"
#include "reports/engine/RowSource.h"

#include <QFile>
#include <QFileInfo>


namespace SpreadsheetExport {

namespace {

constexpr int kProgressStep = 500;

// One column as written: where it goes, what it reads, how cells look.
struct Target {
    lxw_col_t column = 0;
    // Field index in the row source, or -1 when the source has no such field; such a column gets
    // its title but no cells.
    int field = -1;
    lxw_format* format = nullptr;
    bool typed = false; // numbers and dates as such (a display format is set)
};

bool isDateText(const QString& text)
{
    // Accepts texts of the form yyyy-MM-dd (10 characters) or yyyy-MM-dd hh:mm:ss (19 characters),
    // checking only the length and the dashes at positions 4 and 7.
    return (text.size() == 10 || text.size() == 19) && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-');
}

lxw_error writeTyped(const XlsxLibrary& x, lxw_worksheet* sheet, lxw_row_t row, const Target& target, const QVariant& value,
                     const QString& text)
{
    // The order of attempts is: values already numeric, then text that converts to a double such
    // as "12.5", then a parsable date text from 1900 on, where spreadsheet dates begin. Anything
    // else is written as a string.
    const int type = value.typeId();
    if (type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double)
        return x.writeNumber(sheet, row, target.column, value.toDouble(), target.format);
    bool number = false;
    const double d = text.toDouble(&number);
    if (number)
        return x.writeNumber(sheet, row, target.column, d, target.format);
    if (isDateText(text)) {
        const QDateTime moment = DateText::toDateTime(text);
        if (moment.isValid() && moment.date().year() >= 1900) {
            lxw_datetime when = {moment.date().year(), moment.date().month(), moment.date().day(),
                                 moment.time().hour(), moment.time().minute(), double(moment.time().second())};
            return x.writeDateTime(sheet, row, target.column, &when, target.format);
        }
    }
    const QByteArray utf8 = text.toUtf8();
    return x.writeString(sheet, row, target.column, utf8.constData(), target.format);
}

lxw_error writeRow(const XlsxLibrary& x, lxw_worksheet* sheet, const RowSource& rows, int row, const QVector<Target>& targets)
{
    // Data row r goes to sheet row r + 1 because row 0 holds the titles.
    const lxw_row_t sheetRow = lxw_row_t(row + 1);
    for (const Target& target : targets) {
        if (target.field < 0)
            continue;
        const QString text = rows.text(row, target.field);
        // Empty cells and cells showing DateText::kNoDate are left blank.
        if (text.trimmed() == DateText::kNoDate || text.isEmpty())
            continue;
        lxw_error error = LXW_NO_ERROR;
        if (target.typed) {
            error = writeTyped(x, sheet, sheetRow, target, rows.value(row, target.field), text);
        } else {
            const QByteArray utf8 = text.toUtf8();
            error = x.writeString(sheet, sheetRow, target.column, utf8.constData(), target.format);
        }
        if (error != LXW_NO_ERROR)
            return error;
    }
    return LXW_NO_ERROR;
}

QString failure(const XlsxLibrary& x, const QString& path, lxw_error error)
{
    return QStringLiteral("无法写入文件 %1：%2").arg(path, QString::fromUtf8(x.errorText(error)));
}

}

QString sheetNameOf(const QString& name)
{
    QString result;
    for (const QChar c : name) {
        if (!QStringLiteral("[]:*?/\\").contains(c))
            result += c;
    }
    // At most 31 characters are kept, and a name left empty becomes Sheet1.
    result = result.left(31).trimmed();
    return result.isEmpty() ? QStringLiteral("Sheet1") : result;
}

Outcome write(const RowSource& rows, const QVector<SheetColumn>& columns, const QString& sheetName,
              const QString& path, ExportProgress& progress, QString* reason)
{
    const XlsxLibrary* library = XlsxLibrary::get(reason);
    if (!library)
        return Outcome::Failed;
    const XlsxLibrary& x = *library;
    const QByteArray file = QFile::encodeName(path);
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    // Constant-memory mode puts its temporary files beside the output and requires rows to be
    // written in order; writing the titles first and then the data rows keeps that order.
    lxw_workbook_options options = {LXW_TRUE, folder.data(), LXW_FALSE};
    lxw_workbook* workbook = x.workbookNew(file.constData(), &options);
    if (!workbook) {
        *reason = QStringLiteral("无法创建文件 %1").arg(path);
        return Outcome::Failed;
    }
    lxw_worksheet* sheet = x.addWorksheet(workbook, sheetNameOf(sheetName).toUtf8().constData());
    lxw_format* text = x.addFormat(workbook);
    x.setNumberFormat(text, "@");

    QVector<Target> targets;
    lxw_error error = LXW_NO_ERROR;
    for (int i = 0; i < columns.size() && error == LXW_NO_ERROR; ++i) {
        const SheetColumn& column = columns[i];
        if (!column.visible)
            continue;
        Target target;
        // i counts hidden columns as well, so hidden columns leave empty sheet columns; visible A,
        // hidden B and visible C land in sheet columns 0 and 2.
        target.column = lxw_col_t(i);
        target.field = rows.fieldIndex(column.fieldName);
        // A column with a display format gets its own number format from SpreadsheetFormat; other
        // columns share the text format "@", so numbers in them stay text.
        target.typed = !column.displayFormat.trimmed().isEmpty();
        target.format = text;
        if (target.typed) {
            target.format = x.addFormat(workbook);
            x.setNumberFormat(target.format, SpreadsheetFormat::fromDisplayFormat(column.displayFormat).toUtf8().constData());
        }
        targets << target;
        error = x.writeString(sheet, 0, target.column, column.title.toUtf8().constData(), nullptr);
    }

    const int count = rows.rowCount();
    progress.begin(sheetName, count);
    bool cancelled = false;
    for (int row = 0; row < count && error == LXW_NO_ERROR; ++row) {
        error = writeRow(x, sheet, rows, row, targets);
        // Progress advances after every 500th row, so 1200 rows report only 500 and 1000; a false
        // answer ends the loop as cancelled.
        if ((row + 1) % kProgressStep == 0 && !progress.advance(row + 1)) {
            cancelled = true;
            break;
        }
    }
    progress.end();

    // The workbook is closed in every case, but a closing error counts only when nothing failed
    // before it.
    const lxw_error closed = x.close(workbook);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (cancelled || error != LXW_NO_ERROR) {
        QFile::remove(path);
        if (cancelled)
            return Outcome::Cancelled;
        *reason = failure(x, path, error);
        return Outcome::Failed;
    }
    return Outcome::Written;
}

}
