#pragma once

#include <QDate>
#include <QString>
#include <QVector>

struct XlsxLibrary;
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Writes plain workbooks (.xlsx) of typed cells, row after row: the sample
// workbook of the import and workbooks made to try it. Texts go to the
// shared string table, or, with inlineStrings, into the cells themselves
// (the rows then stream to disk).
class WorkbookWriter {
public:
    struct Cell {
        enum class Kind { Empty, Text, Number, Date, Boolean } kind = Kind::Empty;
        QString text;
        double number = 0;
        QDate date;

        static Cell of(const QString& text) { return {Kind::Text, text, 0, {}}; }
        static Cell of(double number) { return {Kind::Number, {}, number, {}}; }
        static Cell of(const QDate& date) { return {Kind::Date, {}, 0, date}; }
        static Cell flag(bool value) { return {Kind::Boolean, {}, value ? 1.0 : 0.0, {}}; }
    };

    WorkbookWriter(const QString& path, bool inlineStrings = false);
    ~WorkbookWriter();
    WorkbookWriter(const WorkbookWriter&) = delete;
    WorkbookWriter& operator=(const WorkbookWriter&) = delete;

    // Starts a sheet; the rows that follow go to it.
    void addSheet(const QString& name);
    void setColumnWidth(int column, double characters);
    void writeRow(const QVector<Cell>& cells);
    // Skips a row, leaving it without cells.
    void skipRow() { ++m_row; }
    // Finishes the file; false with the reason when it could not be written.
    bool close(QString* reason);

private:
    const XlsxLibrary* m_library = nullptr;
    QString m_failure;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_dateFormat = nullptr;
    int m_row = 0;
};
