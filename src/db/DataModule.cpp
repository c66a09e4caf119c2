/*
 * Implements the shared failure messages and the data module. TdmData registers itself in the
 * global dmData, owns the Connection and the IniSettings, and installs AuditLog::ensureTable as
 * the connection's opened hook. Most shared routines catch DbError and pass it to
 * DataMessages::report. report picks the busy, damaged or caller-given message and shows it, and
 * the routine then returns false, an empty value or zero. writeLog swallows failures silently, and
 * loadTree lets them propagate. The code-tree routines read t_treecode rows of one flag: loadTree
 * hands them to CodeTree::build, and nextCode computes the next free code at a level.
 */
#include "db/DataModule.h"

#include "admin/AuditLog.h"
#include "admin/Session.h"
#include "app/IniSettings.h"
#include "db/CodeTree.h"
#include "db/DataSet.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/SqlText.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"

#include <QDir>

// Null until a TdmData is constructed; messageFor copes with null by naming no file.
TdmData* dmData = nullptr;

namespace {
using DataMessages::kDeleteFailed;
using DataMessages::kOpenFailed;
using DataMessages::kOperationFailed;
}

QString DataMessages::damagedDatabase(const QString& databaseFile)
{
    // The file name is shown with the platform's native separators.
    return QStringLiteral("数据库文件 ") + QDir::toNativeSeparators(databaseFile)
        + QStringLiteral(" 已损坏，程序不会再向其中写入数据。\r请用最近的备份文件（dp年月日.back）恢复数据库后再使用，或与技术人员联系。");
}

DataMessages::Message DataMessages::messageFor(const DbError& error, const QString& failureMessage)
{
    switch (error.failure()) {
    case DbFailure::Busy:
        return {kDatabaseBusy, MessRefusal};
    case DbFailure::Damaged:
        return {damagedDatabase(dmData ? dmData->connection().databaseFile() : QString()), MessFailure};
    // Ordinary statement failures fall through to the caller's own message.
    case DbFailure::Statement:
        break;
    }
    return {failureMessage, MessFailure};
}

void DataMessages::report(const DbError& error, const QString& failureMessage)
{
    const Message message = messageFor(error, failureMessage);
    ShowMess(message.text, message.kind);
}

SaveOutcome DataMessages::failedWrite(const DbError& error, const QString& failureMessage)
{
    const Message message = messageFor(error, failureMessage);
    // messageKind is overwritten so that a busy failure keeps kind 2 rather than the failed
    // outcome's default.
    SaveOutcome failed = SaveOutcome::failed(message.text);
    failed.messageKind = message.kind;
    return failed;
}

bool DataMessages::saved(const SaveOutcome& outcome)
{
    if (outcome.result == SaveOutcome::Result::Saved)
        return true;
    // An outcome without a message, such as an abandoned one, returns false silently.
    if (!outcome.message.isEmpty())
        ShowMess(outcome.message, outcome.messageKind);
    return false;
}

TdmData::TdmData(const QString& settingsFile, QObject* parent)
    : QObject(parent),
      m_settings(std::make_unique<IniSettings>(settingsFile.isEmpty() ? ProgramFolder::file(QStringLiteral("config.ini")) : settingsFile))
{
    // A later TdmData replaces the global; the destructor clears dmData only while it still points
    // at this object.
    dmData = this;
    // A database made before the audit trail receives its table when opened.
    m_connection.setOpenedHook(&AuditLog::ensureTable);
}

TdmData::~TdmData()
{
    if (dmData == this)
        dmData = nullptr;
}

QString TdmData::databaseFile() const
{
    // A folder given on the command line takes precedence over the settings.
    if (!m_dataFolderOverride.isEmpty())
        return QDir(m_dataFolderOverride).filePath(QStringLiteral("Dossara.mdb"));
    // The file name is appended directly, so the "ds" value is used as a folder ending in a
    // separator. The default folder is built with a trailing separator for the same reason, for
    // example ProgramFolder::path() + "/data/" + "Dossara.mdb" on Unix.
    QString folder = m_settings->readString(QStringLiteral("config"), QStringLiteral("ds"));
    if (folder.trimmed().isEmpty())
        folder = ProgramFolder::path() + QDir::separator() + QStringLiteral("data") + QDir::separator();
    return folder + QStringLiteral("Dossara.mdb");
}

bool TdmData::deleteByKey(const QString& table, qint64 key)
{
    try {
        // The table name and the numeric key are placed into the statement text; no parameters are
        // used.
        m_connection.execute(QStringLiteral("delete from ") + table + QStringLiteral(" where F_ID = ") + QString::number(key));
        return true;
    } catch (const DbError& error) {
        DataMessages::report(error, kDeleteFailed);
        return false;
    }
}

bool TdmData::execute(const QString& statement, const Params& params)
{
    try {
        m_connection.execute(statement, params);
        return true;
    } catch (const DbError& error) {
        DataMessages::report(error, kOperationFailed);
        return false;
    }
}

QString TdmData::textValue(const QString& statement, const Params& params)
{
    try {
        DataSet rows;
        m_connection.load(statement, rows, params);
        // No row, no column and a null first value all yield an empty string, because
        // DataSet::text returns empty for null.
        return rows.isEmpty() || rows.fieldCount() == 0 ? QString() : rows.text(0, 0);
    } catch (const DbError& error) {
        DataMessages::report(error, kOperationFailed);
        return {};
    }
}

qint64 TdmData::integerValue(const QString& statement, const Params& params)
{
    try {
        DataSet rows;
        m_connection.load(statement, rows, params);
        // Missing rows and nulls give 0, indistinguishable from a stored 0; checkRight relies on
        // this for "no right".
        if (rows.isEmpty() || rows.fieldCount() == 0 || rows.isNull(0, 0))
            return 0;
        return rows.intValue(0, 0);
    } catch (const DbError& error) {
        DataMessages::report(error, kOperationFailed);
        return 0;
    }
}

bool TdmData::open(const QString& statement, Query& query, const Params& params)
{
    try {
        query.open(statement, params);
        return true;
    } catch (const DbError& error) {
        // The query is closed so a failed open leaves no partial result in it.
        query.close();
        DataMessages::report(error, kOpenFailed);
        return false;
    }
}

QStringList TdmData::listEntries(const QString& statement, const Params& params)
{
    QStringList entries;
    try {
        DataSet rows;
        m_connection.load(statement, rows, params);
        for (int row = 0; row < rows.recordCount(); ++row) {
            const QString text = rows.text(row, 0);
            // Entries of only blanks are skipped, but kept entries are not trimmed.
            if (!text.trimmed().isEmpty())
                entries << text;
        }
    } catch (const DbError& error) {
        // load throws before the loop adds anything, so a failure returns an empty list.
        DataMessages::report(error, kOperationFailed);
    }
    return entries;
}

void TdmData::writeLog(const QString& operation)
{
    // The time is read once, so the logged date and time belong to the same moment.
    const QDateTime now = clockNow();
    try {
        // A failing log insert is swallowed without any message; logging never interrupts the
        // caller.
        m_connection.execute(
            QStringLiteral("insert into LogRec(F_EmpName,F_OperType,F_OperDate,F_OperTime) values(:EmpName,:OperType,:OperDate,:OperTime)"),
            {{QStringLiteral("EmpName"), Session::current().operatorName},
             {QStringLiteral("OperType"), operation},
             {QStringLiteral("OperDate"), now.toString(QStringLiteral("yyyy-MM-dd"))},
             {QStringLiteral("OperTime"), now.toString(QStringLiteral("hh:mm:ss"))}});
    } catch (const DbError&) {
    }
}

bool TdmData::checkRight(const QString& code)
{
    // The right is granted when a matching OperLimit row has a positive F_ID. A failing statement
    // is reported and counts as no right.
    return integerValue(QStringLiteral("Select o.F_ID from OperLimit as O left join Limits as l On O.F_lmtName = L.F_name "
                                       "Where (O.F_OperName = :operName)And(l.F_code = :code) "),
                        {{QStringLiteral("operName"), Session::current().operatorName}, {QStringLiteral("code"), code}})
        > 0;
}

CodeTreeNode TdmData::loadTree(const QString& rootCaption, const QString& flag)
{
    DataSet rows;
    // There is no try here, so a DbError reaches the caller; the flag is quoted through
    // SqlText::quoted.
    m_connection.load(QStringLiteral("select F_code,F_name,F_likecode from t_treecode where F_flag = ") + SqlText::quoted(flag)
                          + QStringLiteral(" order by F_code"),
                      rows);
    QVector<TreeNodeRecord> records;
    records.reserve(rows.recordCount());
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QString code = rows.text(row, 0);
        // The depth is the code length, three characters per level, so top-level codes have depth
        // 3.
        records.push_back({static_cast<int>(code.size()), code, rows.text(row, 1), rows.text(row, 2)});
    }
    return CodeTree::build(rootCaption, records);
}

QString TdmData::nextCode(const QString& code, const QString& flag, int mode)
{
    // Mode 1 looks for the next sibling, with the parent code as prefix; any other mode looks for
    // the next child. Example: code "001002" gives prefix "001" in mode 1, otherwise "001002".
    const QString prefix = mode == 1 ? code.left(qMax(0, code.size() - 3)) : code;
    // The LIKE prefix also matches deeper descendants, which the truncation below removes. An
    // empty prefix searches only top-level, three-character codes.
    const QString statement = !prefix.isEmpty()
        ? QStringLiteral("select Max(F_code) from t_treecode where F_code like ") + SqlText::startsWithPattern(prefix)
            + SqlText::likeEscape() + QStringLiteral(" and f_flag = ") + SqlText::quoted(flag) + QLatin1Char(' ')
        : QStringLiteral("select Max(F_code) from t_treecode where len(F_code) = 3 and f_flag = ") + SqlText::quoted(flag) + QLatin1Char(' ');
    // On failure textValue has already shown a message and returns empty, which leads to "001"
    // below.
    QString highest = textValue(statement);
    if (mode == 1) {
        // Example: code "001002" with Max "001005003" is cut back to "001005", the highest
        // sibling.
        if (highest.size() > code.size())
            highest.truncate(code.size());
    } else {
        // Equal length means the code has no children yet: "001002" becomes "001002000", which
        // advances to "001002001". Deeper matches are cut to the child level.
        if (highest.size() == code.size())
            highest += QStringLiteral("000");
        else if (highest.size() > code.size() + 3)
            highest.truncate(code.size() + 3);
    }
    // Anything shorter than one level, such as no row at all, gives "001".
    if (highest.size() < 3)
        return QStringLiteral("001");
    // Only the last three digits advance and the prefix is kept: "001005" becomes "001" + "006".
    const QString last = highest.right(3);
    const QString next = CodeTree::nextLevelCode(last);
    // A full level (999) has no next code; the caller refuses the add.
    return next.isEmpty() ? QString() : highest.left(highest.size() - 3) + next;
}
