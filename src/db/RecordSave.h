#pragma once

#include "db/EditedList.h"

#include <QString>
#include <QVariant>

#include <functional>

class Connection;

// The writing part of an editor's save: the work runs in one transaction,
// which is committed when it returns. A failing statement rolls everything
// back and becomes a failed outcome: busy and damaged databases with their
// own messages, any other failure with the editor's failure message.
namespace RecordSave {

// work returns the key by which the editor's list finds the saved row.
SaveOutcome inTransaction(Connection& connection, const QString& failureMessage, const std::function<QVariant()>& work);

// The F_ID of the row just inserted into the table (inside the inserting transaction).
qint64 insertedId(Connection& connection, const QString& table);

}
