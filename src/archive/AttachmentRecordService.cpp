/*
 * Saves one t_FJrec row together with the content of the file its F_filePos names. save trims the
 * values and checks their widths. It then decides whether file content is taken and reads it
 * through readContent before anything is written. New or moved rows get the archive key and
 * today's date. One statement then runs inside RecordSave::inTransaction. An insert carries the
 * content in its own F_fileOLE parameter, while a change writes the content with a second
 * statement in the same transaction. The static accessors return the same statement texts that
 * save runs.
 */
#include "archive/AttachmentRecordService.h"

#include "archive/ArchiveTexts.h"
#include "db/DataModule.h"
#include "db/DateText.h"
#include "db/DbError.h"
#include "db/RecordChecks.h"
#include "db/RecordSave.h"
#include "platform/Clock.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kUpdate = QStringLiteral(
    "Update t_FJrec Set F_filePos = :filePos,F_fileName = :fileName, F_fileExt = :fileExt,F_Memo1 = :Memo1,"
    "F_EmpName = :EmpName Where F_ID = :ID");

// Differs from kUpdate only by also setting F_mainID and F_editDate, so the row moves to another
// archive and is dated again.
const QString kMovingUpdate = QStringLiteral(
    "Update t_FJrec Set F_mainID = :mainID,F_filePos = :filePos,F_fileName = :fileName, F_fileExt = :fileExt,"
    "F_Memo1 = :Memo1,F_EmpName = :EmpName,F_editDate = :editDate Where F_ID = :ID ");

const QString kInsert = QStringLiteral(
    "Insert into t_FJrec(F_mainID,F_filePos,F_fileName,F_fileExt, F_memo1,F_empName,F_editDate,F_fileOLE) "
    "Values(:mainID,:filePos,:fileName,:fileExt,:Memo1,:EmpName,:EditDate,:fileOLE)");

const QString kContent = QStringLiteral("Update t_FJrec Set F_fileOLE = :fileOLE Where F_ID = :ID");

const QString kContentColumn = QStringLiteral("F_fileOLE");

}

const QString& AttachmentRecordService::insertStatement()
{
    return kInsert;
}

const QString& AttachmentRecordService::updateStatement()
{
    return kUpdate;
}

const QString& AttachmentRecordService::movingUpdateStatement()
{
    return kMovingUpdate;
}

const QString& AttachmentRecordService::contentStatement()
{
    return kContent;
}

std::optional<SaveOutcome> AttachmentRecordService::readContent(Connection& connection, const QString& path,
                                                                QByteArray& content)
{
    const qint64 size = QFileInfo(path).size();
    qint64 limit = 0;
    try {
        // The limit comes from the connection and can throw DbError; its message and kind are
        // mapped into a failed outcome instead of letting the exception escape.
        limit = connection.valueLimit();
    } catch (const DbError& error) {
        const DataMessages::Message message = DataMessages::messageFor(error, ArchiveTexts::kSaveFailed);
        SaveOutcome failed = SaveOutcome::failed(message.text);
        failed.messageKind = message.kind;
        return failed;
    }
    // The size is compared before the file is opened, so a file larger than one value can hold is
    // never read; the refusal is tied to the F_filePos column.
    if (size > limit)
        return SaveOutcome::refused(ArchiveTexts::fileTooLarge(path, size, limit), QStringLiteral("F_filePos"), 2);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SaveOutcome::failed(ArchiveTexts::fileUnreadable(path));
    content = file.readAll();
    // readAll can stop short on a read error; checking the device error keeps a partial content
    // from being returned as if whole.
    if (file.error() != QFileDevice::NoError)
        return SaveOutcome::failed(ArchiveTexts::fileUnreadable(path));
    // No outcome means success, and content then holds the file's bytes.
    return std::nullopt;
}

SaveOutcome AttachmentRecordService::save(const AttachmentSaveRequest& request)
{
    Record values = request.values.trimmed();
    if (const auto refused = RecordChecks::tooWide(values, request.checkOrder))
        return *refused;
    Connection& connection = m_data.connection();
    const QString path = values.text(QStringLiteral("F_filePos"));
    // A new attachment whose file is not there is stored without content; a
    // file chosen anew must be there to replace the stored one.
    const bool takesContent = request.modifying ? request.newFile : QFileInfo(path).isFile();
    QByteArray content;
    if (takesContent) {
        // Only a change with a newly chosen file can reach here without an existing file; that
        // case fails with the file's name rather than storing nothing.
        if (!QFileInfo(path).isFile())
            return SaveOutcome::failed(ArchiveTexts::fileUnreadable(path));
        if (const auto failed = readContent(connection, path, content))
            return *failed;
    }
    // Plain kUpdate names neither F_mainID nor F_editDate, so they are set only for an insert or a
    // move.
    if (!request.modifying || request.movesArchive) {
        values.set(QStringLiteral("F_mainID"), request.groupKey);
        values.set(QStringLiteral("F_editDate"), DateText::fromDate(clockToday()));
    }
    if (!request.modifying)
        values.set(kContentColumn, takesContent ? QVariant(content) : QVariant());
    return RecordSave::inTransaction(connection, ArchiveTexts::kSaveFailed, [&]() -> QVariant {
        const QString& statement = !request.modifying ? kInsert : request.movesArchive ? kMovingUpdate : kUpdate;
        // parametersFor picks from values just the parameters this statement names.
        connection.execute(statement, values.parametersFor(statement));
        if (!request.modifying)
            return RecordSave::insertedId(connection, QStringLiteral("t_FJrec"));
        const qint64 id = values.value(QStringLiteral("F_ID")).toLongLong();
        // Content of a change is written after the row update, in the same transaction.
        if (takesContent)
            connection.execute(kContent, {{QStringLiteral("fileOLE"), content}, {QStringLiteral("ID"), id}});
        return id;
    });
}
