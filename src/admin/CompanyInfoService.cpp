/*
 * Reads and writes the company information held in SysInfo, and holds the tests the company window
 * applies to its mail and home page fields. save trims and width-checks the values, then reads the
 * stored row as the before picture. It updates or inserts, writes the audit entry in the same
 * transaction, and only after the commit refreshes the session's company name.
 */
#include "admin/CompanyInfoService.h"

#include "admin/AdminTexts.h"
#include "admin/AuditLog.h"
#include "admin/Session.h"
#include "db/DataModule.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RecordChecks.h"

namespace CompanyInfo {

const QStringList& editedColumns()
{
    static const QStringList kColumns = {QStringLiteral("F_Code"),      QStringLiteral("F_Name"),     QStringLiteral("F_Manager"),
                                         QStringLiteral("F_Phone"),     QStringLiteral("F_HandPhone"), QStringLiteral("F_Homepage"),
                                         QStringLiteral("F_Email"),     QStringLiteral("F_Enroler"),  QStringLiteral("F_Mem")};
    return kColumns;
}

bool isMailAddress(const QString& text)
{
    for (const QChar c : text) {
        // Only ASCII letters, digits and the four listed marks pass; a Chinese character or a
        // blank refuses the address at once.
        const bool allowed = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QStringLiteral("-._@").contains(c);
        if (!allowed)
            return false;
    }
    const int at = text.indexOf(QLatin1Char('@'));
    if (at < 0 || text.contains(QStringLiteral("..")))
        return false;
    const QString domain = text.mid(at + 1);
    // The address needs text before the first at sign and at least four characters after it.
    if (at == 0 || domain.size() <= 3)
        return false;
    const int dot = domain.indexOf(QLatin1Char('.'));
    return dot >= 0 && dot + 1 < domain.size() - 2;
}

QString homePageTarget(const QString& text)
{
    const QString address = text.trimmed();
    if (address.isEmpty() || address.contains(QStringLiteral("http:"), Qt::CaseInsensitive)
        || address.contains(QStringLiteral("https:"), Qt::CaseInsensitive))
        return address;
    return QStringLiteral("http://") + address;
}

QString mailTarget(const QString& address)
{
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject");
}

}

namespace {

// The update has no Where clause, so it writes the values into every SysInfo row.
const QString kUpdate = QStringLiteral(
    "Update SysInfo Set F_Code = :Code,F_Name = :Name,F_Manager = :Manager,F_Phone = :Phone,F_HandPhone = :HandPhone,"
    "F_HomePage = :HomePage,F_Email = :Email,F_Enroler = :Enroler,F_Mem = :Mem ");
const QString kInsert = QStringLiteral(
    "Insert into SysInfo(F_Code,F_Name,F_Manager,F_Phone,F_HandPhone,F_HomePage,F_Email,F_Enroler,F_Mem) "
    "Values(:Code,:Name,:Manager,:Phone,:HandPhone,:HomePage,:Email,:Enroler,:Mem)");
const QString kSelect = QStringLiteral("Select * from SysInfo");

}

CompanyInfoService::CompanyInfoService(TdmData& data) : m_data(data) {}

Record CompanyInfoService::load()
{
    Query rows(m_data.connection());
    m_data.open(kSelect, rows);
    // Takes row 0 of the result; any further rows are ignored.
    return Record::fromRow(RecordTables::companyInfo(), rows, 0);
}

SaveOutcome CompanyInfoService::save(const Record& values)
{
    const Record company = values.trimmed();
    if (const auto refused = RecordChecks::tooWide(company, CompanyInfo::editedColumns()))
        return *refused;
    Connection& connection = m_data.connection();
    try {
        Transaction transaction(connection);
        DataSet stored;
        connection.load(kSelect, stored);
        // The stored row is read inside the transaction, so the before picture is the row the
        // update replaces.
        const Record before = Record::fromRow(RecordTables::companyInfo(), stored, 0);
        // The row a new database holds; written anew should it be missing.
        if (connection.execute(kUpdate, company.parametersFor(kUpdate)) == 0)
            connection.execute(kInsert, company.parametersFor(kInsert));
        // The entry is filed under the company code and lists the nine edited columns before and
        // after the save.
        AuditLog::write(connection, {AdminTexts::kCompanyCaption, AdminTexts::kActionSave, company.text(QStringLiteral("F_Code")),
                                     AuditLog::describe(before, CompanyInfo::editedColumns()),
                                     AuditLog::describe(company, CompanyInfo::editedColumns())});
        transaction.commit();
    } catch (const DbError& error) {
        return DataMessages::failedWrite(error);
    }
    // Runs only after a successful commit; a failed write returns above and leaves the session's
    // name unchanged.
    Session::current().companyName = m_data.textValue(QStringLiteral("select f_code from SysInfo"));
    return SaveOutcome::saved(company.text(QStringLiteral("F_Code")));
}
