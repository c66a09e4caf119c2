/*
 * Loads libxlsxwriter with dlopen and resolves the functions the export calls into one XlsxLibrary
 * table. The function-local static in get does the loading on the first call only. Every later
 * call returns the same table, or the same failure text, without trying again.
 */
#include "reports/XlsxLibrary.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool resolve(void* handle, const char* name, Function* target)
{
    *target = reinterpret_cast<Function>(dlsym(handle, name));
    return *target != nullptr;
}

struct Loaded {
    XlsxLibrary library;
    QString failure;

    Loaded()
    {
        void* handle = nullptr;
        // The soname is tried before the plain file name, and the first one that opens is used.
        for (const char* name : {XLSXWRITER_SONAME, XLSXWRITER_FILE}) {
            // RTLD_DEEPBIND makes the library resolve its symbols from its own dependencies before
            // the program's global ones. RTLD_LOCAL keeps its symbols out of lookups made for
            // other libraries.
            handle = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
            if (handle)
                break;
        }
        if (!handle) {
            failure = QStringLiteral("无法加载 libxlsxwriter：") + QString::fromLocal8Bit(dlerror());
            return;
        }
        XlsxLibrary& l = library;
        // The && chain stops at the first symbol that is missing, so dlerror describes that
        // lookup.
        const bool complete = resolve(handle, "workbook_new_opt", &l.workbookNew)
            && resolve(handle, "workbook_add_worksheet", &l.addWorksheet) && resolve(handle, "workbook_add_format", &l.addFormat)
            && resolve(handle, "format_set_num_format", &l.setNumberFormat)
            && resolve(handle, "worksheet_write_string", &l.writeString)
            && resolve(handle, "worksheet_write_number", &l.writeNumber)
            && resolve(handle, "worksheet_write_datetime", &l.writeDateTime)
            && resolve(handle, "worksheet_write_boolean", &l.writeBoolean) && resolve(handle, "worksheet_set_column", &l.setColumn)
            && resolve(handle, "workbook_close", &l.close)
            && resolve(handle, "lxw_strerror", &l.errorText);
        if (!complete)
            failure = QStringLiteral("libxlsxwriter 不完整：") + QString::fromLocal8Bit(dlerror());
    }
};

}

const XlsxLibrary* XlsxLibrary::get(QString* reason)
{
    // Initialisation of a local static runs once, even when several threads call get at the same
    // time.
    static const Loaded loaded;
    if (!loaded.failure.isEmpty()) {
        if (reason)
            *reason = loaded.failure;
        return nullptr;
    }
    return &loaded.library;
}
