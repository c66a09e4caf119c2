/*
 * Wraps an editor's writes in one Transaction: the key the work returns becomes a saved outcome
 * once commit succeeds, and a DbError thrown by the work or by commit becomes a failed outcome
 * that carries the text and kind DataMessages chooses.
 */
#include "db/RecordSave.h"

#include "db/Connection.h"
#include "db/DataModule.h"
#include "db/DbError.h"

namespace RecordSave {

SaveOutcome inTransaction(Connection& connection, const QString& failureMessage, const std::function<QVariant()>& work)
{
    try {
        Transaction transaction(connection);
        const QVariant key = work();
        transaction.commit();
        return SaveOutcome::saved(key);
    } catch (const DbError& error) {
        const DataMessages::Message message = DataMessages::messageFor(error, failureMessage);
        SaveOutcome failed = SaveOutcome::failed(message.text);
        failed.messageKind = message.kind;
        return failed;
    }
}

qint64 insertedId(Connection& connection, const QString& table)
{
    return connection.scalar(QStringLiteral("select max(F_ID) from ") + table).toLongLong();
}

}
