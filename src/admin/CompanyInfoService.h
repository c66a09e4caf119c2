#pragma once

#include "db/EditedList.h"
#include "db/Record.h"

#include <QString>
#include <QStringList>

class TdmData;

namespace CompanyInfo {

// The columns the company window edits, in its order.
const QStringList& editedColumns();
// The address test of the mail field: letters A to Z and a to z, digits,
// "-", ".", "_" and "@" only; an at sign, no two full stops in a row; a
// name before the first at sign and more than three characters after it,
// with a full stop that has at least three characters after it.
bool isMailAddress(const QString& text);
// What the home page field opens: the trimmed text, with "http://" in front
// unless it names the web scheme itself; empty for an empty field.
QString homePageTarget(const QString& text);
// What the mail field opens for a valid address.
QString mailTarget(const QString& address);

}

// The single SysInfo row: read for the company window and written back in
// one transaction with its audit entry; the session's company name follows
// a saved row.
class CompanyInfoService {
public:
    explicit CompanyInfoService(TdmData& data);

    // The first row (nulls when there is none or the statement failed, which
    // the data module reports).
    Record load();
    // Every value trimmed; a value too wide for its column is refused.
    SaveOutcome save(const Record& values);

private:
    TdmData& m_data;
};
