/*
 * Runs one console statement through the connection's limited run and turns the outcome, or the
 * DbError it throws, into a Result for the result box.
 */
#include "maintenance/SqlConsole.h"

#include "db/Connection.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "maintenance/MaintenanceTexts.h"

namespace SqlConsole {

Result run(Connection& connection, const QString& text, DataSet& rows)
{
    Result result;
    // Emptied first, so a blank text returns with ran false and no rows.
    rows.clear();
    if (text.trimmed().isEmpty())
        return result;
    result.ran = true;
    try {
        qint64 total = 0;
        int changed = 0;
        result.returnedRows = connection.runLimited(text, rows, kShownRows, &total, &changed);
        result.succeeded = true;
        // The total rows of a query, or the rows changed otherwise.
        result.rowCount = result.returnedRows ? total : changed;
        result.text = MaintenanceTexts::kStatementSucceeded + QLatin1Char('\n')
            + (result.returnedRows ? MaintenanceTexts::rowsReturned(total, kShownRows) : MaintenanceTexts::rowsChanged(changed));
    } catch (const DbError& error) {
        // Cleared again, so a failed statement leaves no rows shown.
        rows.clear();
        result.text = error.message();
    }
    return result;
}

}
