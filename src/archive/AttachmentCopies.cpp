/*
 * Writes an attachment's stored bytes to a file under the program folder's temp/<id>/ so that it
 * can be opened. extract reads the stored value, builds the path with copyPath, makes the folder,
 * and writes the file only when its present content differs.
 */
#include "archive/AttachmentCopies.h"

#include "archive/ArchiveTexts.h"
#include "db/Connection.h"
#include "db/DataModule.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool holds(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // Size is compared before reading, so a file of a different size is never read.
    if (!QFileInfo(path).isFile() || file.size() != content.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == content;
}

AttachmentCopies::Outcome failure(const QString& message, int kind = 3)
{
    // A failure carries no path, and its kind is 3 unless the database message gives another.
    return {QString(), message, kind};
}

}

QString AttachmentCopies::copyPath(qint64 id, const QString& name)
{
    // Only the name's last part counts, so no typed name leads out of the folder.
    QString fileName = QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // Example: id 12 and "C:\docs\a.pdf" give temp/12/a.pdf. An empty name, a name ending in a
    // slash, "." or ".." uses "12" instead.
    if (fileName.isEmpty() || fileName == QLatin1String("..") || fileName == QLatin1String("."))
        fileName = QString::number(id);
    return ProgramFolder::file(QStringLiteral("temp/%1/").arg(id) + fileName);
}

AttachmentCopies::Outcome AttachmentCopies::extract(Connection& connection, qint64 id, const QString& name)
{
    QByteArray content;
    try {
        DataSet rows;
        connection.load(QStringLiteral("select F_fileOLE from t_FJrec where F_ID = :ID"), rows, {{QStringLiteral("ID"), id}});
        // When no row is found, content stays empty and an empty file is written.
        if (!rows.isEmpty())
            content = rows.bytes(0, 0);
    } catch (const DbError& error) {
        const DataMessages::Message message = DataMessages::messageFor(error, DataMessages::kOperationFailed);
        return failure(message.text, message.kind);
    }
    const QString path = copyPath(id, name);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return failure(ArchiveTexts::copyFolderFailed(QDir::toNativeSeparators(folder)));
    if (holds(path, content))
        return {path, {}, 0};
    QSaveFile copy(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any earlier copy as it was.
    if (!copy.open(QIODevice::WriteOnly) || copy.write(content) != content.size() || !copy.commit())
        return failure(ArchiveTexts::fileNotWritten(QDir::toNativeSeparators(path)));
    return {path, {}, 0};
}
