#pragma once

#include <QString>

#include <xlsxwriter.h>

// libxlsxwriter, loaded when first needed. QuaZip, also in the program,
// carries a zip library with the same function names as the one
// libxlsxwriter writes its files with, but with another zipOpen; linked
// together, one of the two would call the other's. Loaded here with its own
// dependencies placed ahead of the program's, libxlsxwriter keeps its zip
// library and QuaZip keeps its own.
struct XlsxLibrary {
    decltype(&::workbook_new_opt) workbookNew = nullptr;
    decltype(&::workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&::workbook_add_format) addFormat = nullptr;
    decltype(&::format_set_num_format) setNumberFormat = nullptr;
    decltype(&::worksheet_write_string) writeString = nullptr;
    decltype(&::worksheet_write_number) writeNumber = nullptr;
    decltype(&::worksheet_write_datetime) writeDateTime = nullptr;
    decltype(&::worksheet_write_boolean) writeBoolean = nullptr;
    decltype(&::worksheet_set_column) setColumn = nullptr;
    decltype(&::workbook_close) close = nullptr;
    decltype(&::lxw_strerror) errorText = nullptr;

    // The loaded library; nullptr (with the reason) when it cannot be loaded.
    static const XlsxLibrary* get(QString* reason);
};
