/*
 * Runs the program's statements on one SQLite database, opened through Qt's QSQLITE driver and
 * then used through the driver's native handle. open accepts only a file that has the program's
 * tables, and it may start a background IntegrityCheck. A statement that would write first waits
 * for that check, and once the file is found sound the journal mode is chosen. Each statement is
 * prepared, bound by name, stepped and loaded into a DataSet under a Running guard that allows one
 * statement at a time. SQLite errors become a DbError marked busy, damaged or statement, and a
 * damaged error marks the file so later writes are refused; backup and restore copy pages with
 * SQLite's backup API.
 */
#include "db/SqliteEngine.h"

#include "db/DataSet.h"
#include "db/DatabaseLog.h"
#include "db/DatabaseStorage.h"
#include "db/DateText.h"
#include "db/DbError.h"
#include "db/IntegrityCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>

#include <sqlite3.h>

#include <memory>

Q_LOGGING_CATEGORY(databaseLog, "dossara.database")

namespace {

// The engine's memory statistics take a lock at every allocation and the
// program reads none; they are turned off before the first database opens.
[[maybe_unused]] const bool kMemoryStatisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

// Tables every database of this program has.
const char* const kCheckStatement =
    "select count(*) from sqlite_master where type = 'table' and lower(name) in "
    "('t_files','t_jyrec','t_tprec','t_fjrec','t_txrec','t_code','t_treecode','operlist','sysinfo','keyvalue')";
// Must equal the number of names in kCheckStatement's list. Names are compared lowercased, so the
// case the tables were created with does not matter.
constexpr int kCheckedTables = 10;

// Finalizes the statement when the owner leaves scope, so a DbError thrown by fail() or bind()
// does not leave it prepared.
struct StatementDeleter {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// The declared type decides first. A computed column has none, so the first row's value decides,
// and with no rows (SQLITE_NULL) it becomes Text. The width is taken from any "(digits)" in the
// declaration: "VARCHAR(255)" gives Text with width 255, "INTEGER" gives Integer, and "DATETIME"
// gives DateTime.
Field fieldOf(sqlite3_stmt* stmt, int column, int firstRowType)
{
    Field field;
    field.name = QString::fromUtf8(sqlite3_column_name(stmt, column));
    const char* declared = sqlite3_column_decltype(stmt, column);
    if (!declared) {
        switch (firstRowType) {
        case SQLITE_INTEGER: field.type = FieldType::Integer; break;
        case SQLITE_FLOAT: field.type = FieldType::Real; break;
        case SQLITE_BLOB: field.type = FieldType::Blob; break;
        default: field.type = FieldType::Text; break;
        }
        return field;
    }
    const QString type = QString::fromLatin1(declared).toUpper();
    if (type.startsWith(QLatin1String("INT")) || type == QLatin1String("COUNTER"))
        field.type = FieldType::Integer;
    else if (type.startsWith(QLatin1String("BOOL")) || type == QLatin1String("YESNO"))
        field.type = FieldType::Bool;
    else if (type.startsWith(QLatin1String("REAL")) || type.startsWith(QLatin1String("DOUBLE")) || type.startsWith(QLatin1String("FLOAT")))
        field.type = FieldType::Real;
    else if (type.startsWith(QLatin1String("DATE")))
        field.type = FieldType::DateTime;
    else if (type.startsWith(QLatin1String("BLOB")))
        field.type = FieldType::Blob;
    else if (type.startsWith(QLatin1String("MEMO")) || type == QLatin1String("LONGTEXT"))
        field.type = FieldType::Memo;
    else
        field.type = FieldType::Text;
    // Compiled once and reused for every column of every statement.
    static const QRegularExpression width(QStringLiteral("\\((\\d+)\\)"));
    const QRegularExpressionMatch match = width.match(type);
    if (match.hasMatch())
        field.width = match.captured(1).toInt();
    return field;
}

// Dates and times are bound as DateText's text, matching the text form in which records hold
// dates; every other value goes through QVariant::toString.
QString boundText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return DateText::fromVariant(value);
    default:
        return value.toString();
    }
}

DbFailure failureOf(int code)
{
    // Masks an extended result code down to its primary code, so for example any SQLITE_BUSY_* or
    // SQLITE_CORRUPT_* variant is classed like its base code.
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbFailure::Busy;
    case SQLITE_CORRUPT:
        return DbFailure::Damaged;
    default:
        return DbFailure::Statement;
    }
}

// During open, a plain statement failure means the file is not a usable database; busy and damaged
// keep their own outcomes.
OpenOutcome outcomeOf(DbFailure failure)
{
    switch (failure) {
    case DbFailure::Busy:
        return OpenOutcome::Busy;
    case DbFailure::Damaged:
        return OpenOutcome::Damaged;
    case DbFailure::Statement:
        break;
    }
    return OpenOutcome::NotADatabase;
}

}

// Marks a statement in progress: the connection takes no other statement
// meanwhile (the busy waiter lets events through), and a wait for a lock
// ends with the statement.
class SqliteEngine::Running {
public:
    explicit Running(SqliteEngine& engine, const QString& statement) : m_engine(engine)
    {
        // A nested call, such as one made from an event handled while a busy wait is running, is
        // refused as busy instead of stepping a second statement on the same connection.
        if (m_engine.m_running)
            throw DbError(QStringLiteral("数据库连接正忙于另一条语句"), statement, DbFailure::Busy);
        m_engine.m_running = true;
    }
    ~Running()
    {
        // Dropping the lock wait here makes the next statement's busy wait start a fresh timeout.
        m_engine.m_lockWait.reset();
        m_engine.m_running = false;
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    SqliteEngine& m_engine;
};

// The name is unique per engine, so several engines, such as the temporary one in
// checkDatabaseFile, can be registered with QSqlDatabase at the same time.
SqliteEngine::SqliteEngine(FileChecking checking)
    : m_checking(checking),
      m_connectionName(QStringLiteral("dossara-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

SqliteEngine::~SqliteEngine()
{
    close();
}

OpenOutcome SqliteEngine::open(const QString& databaseFile, QString* reason)
{
    // Reopening releases the previous database and its check state first.
    close();
    const QFileInfo info(databaseFile);
    if (!info.isFile()) {
        if (reason)
            *reason = QStringLiteral("文件不存在：") + databaseFile;
        return OpenOutcome::Missing;
    }
    // An absolute path, so IntegrityCheck and chooseJournal find the file whatever the working
    // directory is.
    m_file = info.absoluteFilePath();
    {
        // The QSqlDatabase copy lives only inside this block, so no copy is still held when
        // close() calls removeDatabase.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(m_file);
        if (!db.open()) {
            if (reason)
                *reason = db.lastError().text();
        } else {
            // The driver's handle is a QVariant. The type-name check makes sure it really holds a
            // sqlite3* before it is read.
            const QVariant native = db.driver()->handle();
            if (native.isValid() && qstrcmp(native.typeName(), "sqlite3*") == 0)
                m_handle = *static_cast<sqlite3* const*>(native.constData());
        }
    }
    // Either Qt could not open the file (reason then holds Qt's error) or no SQLite handle was
    // obtained.
    if (!m_handle) {
        close();
        return OpenOutcome::NotADatabase;
    }
    // Installed before the first statement, so even the table check already waits for locks held
    // by other connections.
    sqlite3_busy_handler(m_handle, &SqliteEngine::onBusy, this);
    OpenOutcome outcome = OpenOutcome::NotADatabase;
    try {
        DataSet check;
        run(QString::fromLatin1(kCheckStatement), {}, &check, nullptr);
        // Exactly one row whose count is 10 means all ten of the program's tables are present;
        // other tables in the file do not matter.
        if (check.recordCount() == 1 && check.intValue(0, 0) == kCheckedTables) {
            // With ByCaller, no check starts here; waitForCheck starts one when it is first
            // needed.
            if (m_checking == FileChecking::InBackground)
                m_check = std::make_unique<IntegrityCheck>(m_file);
            return OpenOutcome::Opened;
        }
        if (reason)
            *reason = QStringLiteral("不是本程序的数据库：") + databaseFile;
    } catch (const DbError& error) {
        if (reason)
            *reason = error.message();
        // Busy and damaged failures keep their own outcomes. A missing table, or any other
        // failure, leaves outcome at NotADatabase.
        outcome = outcomeOf(error.failure());
    }
    close();
    return outcome;
}

// Resets the file state to Unchecked, so a later open checks its file afresh. The handle is
// cleared before Qt closes the connection that owns it.
void SqliteEngine::close()
{
    m_check.reset();
    m_fileState = FileState::Unchecked;
    m_fileProblem.clear();
    m_handle = nullptr;
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

void SqliteEngine::interrupt()
{
    // m_handle is read atomically, so this can be called from another thread. The running
    // statement then fails with SQLITE_INTERRUPT, which failureOf classes as a statement failure.
    if (sqlite3* handle = m_handle.load())
        sqlite3_interrupt(handle);
}

int SqliteEngine::onBusy(void* engine, int)
{
    auto* self = static_cast<SqliteEngine*>(engine);
    // Returning 0 makes SQLite give up and report SQLITE_BUSY; chooseJournal turns waiting off
    // this way.
    if (!self->m_waitForLocks)
        return 0;
    // One BusyWait serves every retry of the same statement, so its timeout covers the whole
    // statement; Running's destructor clears it.
    if (!self->m_lockWait)
        self->m_lockWait.emplace(BusyWaitTexts::kDatabaseInUse, self->m_busyTimeoutMs);
    return self->m_lockWait->again() ? 1 : 0;
}

// Always throws. A damaged error also drops any background check and marks the file Damaged, so
// waitForCheck refuses later writes at once.
void SqliteEngine::fail(const QString& statement)
{
    if (!m_handle)
        throw DbError(QStringLiteral("数据库未打开"), statement);
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_handle));
    const DbFailure failure = failureOf(sqlite3_errcode(m_handle));
    if (failure == DbFailure::Damaged) {
        m_check.reset();
        m_fileState = FileState::Damaged;
        m_fileProblem = message;
    }
    throw DbError(message, statement, failure);
}

sqlite3_stmt* SqliteEngine::prepare(const QString& statement)
{
    if (!m_handle)
        fail(statement);
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_handle, text.constData(), static_cast<int>(text.size()), &stmt, &tail) != SQLITE_OK)
        fail(statement);
    // Text that holds only blanks or comments prepares successfully but yields no statement.
    if (!stmt)
        throw DbError(QStringLiteral("空语句"), statement);
    // Only one statement per call. For "select 1; delete from t" the tail "delete from t" is
    // refused, and the prepared statement is finalized before the throw.
    if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
        sqlite3_finalize(stmt);
        throw DbError(QStringLiteral("一次只能执行一条语句"), statement);
    }
    return stmt;
}

void SqliteEngine::bind(sqlite3_stmt* stmt, const Params& params, const QString& statement)
{
    // Only parameters the statement names are looked up, so extra Params are ignored.
    const int count = sqlite3_bind_parameter_count(stmt);
    if (count == 0)
        return;
    QHash<QString, const QVariant*> byName;
    for (const Param& param : params)
        byName.insert(param.name.toLower(), &param.value);
    for (int i = 1; i <= count; ++i) {
        const char* rawName = sqlite3_bind_parameter_name(stmt, i);
        // SQLite's names include their prefix character, skipped here. An unnamed "?" has no name
        // and looks up the empty string.
        const QString name = rawName ? QString::fromUtf8(rawName + 1).toLower() : QString();
        const QVariant* value = byName.value(name, nullptr);
        if (!value)
            throw DbError(QStringLiteral("参数 :%1 没有值").arg(name), statement);
        bindValue(stmt, i, *value, statement);
    }
}

void SqliteEngine::bindValue(sqlite3_stmt* stmt, int index, const QVariant& value, const QString& statement)
{
    int rc;
    // A null QVariant binds NULL whatever its type.
    if (value.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::QByteArray: {
            const QByteArray blob = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because blob, and text below, are
            // local arrays freed when this scope ends.
            rc = sqlite3_bind_blob64(stmt, index, blob.constData(), static_cast<sqlite3_uint64>(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, value.toDouble());
            break;
        default: {
            const QByteArray text = boundText(value).toUtf8();
            rc = sqlite3_bind_text64(stmt, index, text.constData(), static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        fail(statement);
}

// Returns the number of rows changed for a statement without result columns, and 0 for a query.
int SqliteEngine::run(const QString& statement, const Params& params, DataSet* into, int* resultColumns)
{
    return runStatement(statement, params, into, resultColumns, {});
}

int SqliteEngine::runLimited(const QString& statement, DataSet& into, int maxRows, qint64* totalRows, int* resultColumns)
{
    return runStatement(statement, {}, &into, resultColumns, {maxRows, totalRows});
}

// A read-only statement runs at once. A writing one, while the file is not yet known to be sound,
// is finalized, waits for the check (which may change the journal mode), and is then prepared
// again, so this connection holds no statement during that wait.
sqlite3_stmt* SqliteEngine::prepareForWriting(const QString& statement)
{
    StatementPtr stmt(prepare(statement));
    if (!sqlite3_stmt_readonly(stmt.get()) && m_fileState != FileState::Sound) {
        stmt.reset();
        requireSoundFile(statement);
        stmt.reset(prepare(statement));
    }
    return stmt.release();
}

int SqliteEngine::runStatement(const QString& statement, const Params& params, DataSet* into, int* resultColumns, RowLimit limit)
{
    // Taken before preparing, so the check wait inside prepareForWriting also counts as the
    // running statement.
    Running running(*this, statement);
    StatementPtr stmt(prepareForWriting(statement));
    bind(stmt.get(), params, statement);
    const int columns = sqlite3_column_count(stmt.get());
    if (resultColumns)
        *resultColumns = columns;
    // Set to zero first, so a failing statement leaves 0 and not a stale count.
    if (limit.totalRows)
        *limit.totalRows = 0;
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(statement);
    // The first step's result goes to load. When into is null, the query's rows beyond the first
    // are never stepped.
    if (columns > 0) {
        if (into)
            load(stmt.get(), rc, *into, statement, limit);
        return 0;
    }
    return sqlite3_changes(m_handle);
}

// Reads column 0 of every row as a key. It prepares without prepareForWriting, so it never waits
// for the file check.
std::vector<quint32> SqliteEngine::keys(const QString& statement, const Params& params)
{
    Running running(*this, statement);
    StatementPtr stmt(prepare(statement));
    bind(stmt.get(), params, statement);
    std::vector<quint32> result;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
        result.push_back(static_cast<quint32>(sqlite3_column_int64(stmt.get(), 0)));
    if (rc != SQLITE_DONE)
        fail(statement);
    return result;
}

// Column types are fixed once, from the declarations or the first row, and every later value is
// stored according to its column's type. Texts and dates are copied as their raw UTF-8 bytes. A
// negative maxRows means no limit: with maxRows 100 on 250 rows, 100 are loaded and totalRows
// becomes 250.
void SqliteEngine::load(sqlite3_stmt* stmt, int firstStep, DataSet& into, const QString& statement, RowLimit limit)
{
    const int columns = sqlite3_column_count(stmt);
    QVector<Field> fields;
    fields.reserve(columns);
    for (int c = 0; c < columns; ++c)
        fields.push_back(fieldOf(stmt, c, firstStep == SQLITE_ROW ? sqlite3_column_type(stmt, c) : SQLITE_NULL));
    into.beginLoad(fields);
    std::vector<FieldType> types;
    for (const Field& f : fields)
        types.push_back(f.type);

    int rc = firstStep;
    qint64 rows = 0;
    while (rc == SQLITE_ROW && (limit.maxRows < 0 || rows < limit.maxRows)) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            const int valueType = sqlite3_column_type(stmt, c);
            if (valueType == SQLITE_NULL) {
                into.addNull(c);
                continue;
            }
            switch (types[static_cast<size_t>(c)]) {
            case FieldType::Integer:
            // An Integer or Bool column that holds a real value keeps it as a real instead of
            // truncating it.
            case FieldType::Bool:
                if (valueType == SQLITE_FLOAT)
                    into.addReal(c, sqlite3_column_double(stmt, c));
                else
                    into.addInt(c, sqlite3_column_int64(stmt, c));
                break;
            case FieldType::Real:
                into.addReal(c, sqlite3_column_double(stmt, c));
                break;
            case FieldType::Blob: {
                const void* data = sqlite3_column_blob(stmt, c);
                into.addBytes(c, static_cast<const char*>(data), static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
                break;
            }
            default: {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                into.addBytes(c, reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
                break;
            }
            }
        }
        rc = sqlite3_step(stmt);
    }
    // Rows beyond the limit are only counted.
    while (rc == SQLITE_ROW) {
        ++rows;
        rc = sqlite3_step(stmt);
    }
    // The set is cleared before the throw, so a failure part-way leaves no half-loaded rows.
    if (rc != SQLITE_DONE) {
        into.clear();
        fail(statement);
    }
    if (limit.totalRows)
        *limit.totalRows = rows;
    into.endLoad();
}

void SqliteEngine::begin()
{
    // IMMEDIATE takes the write lock when the transaction begins, so any wait for other
    // connections happens here and not at the first write.
    run(QStringLiteral("BEGIN IMMEDIATE"), {}, nullptr, nullptr);
}

void SqliteEngine::commit()
{
    run(QStringLiteral("COMMIT"), {}, nullptr, nullptr);
}

void SqliteEngine::rollback()
{
    // Runs only while a transaction is open, so rolling back after a failed BEGIN or after a
    // commit does nothing.
    if (m_handle && !sqlite3_get_autocommit(m_handle))
        run(QStringLiteral("ROLLBACK"), {}, nullptr, nullptr);
}

FileCheck SqliteEngine::awaitFileCheck()
{
    // Holds the running mark, so no statement can start while the check is being awaited.
    Running running(*this, QString());
    return waitForCheck();
}

FileCheck SqliteEngine::waitForCheck()
{
    if (m_fileState == FileState::Sound)
        return FileCheck::Sound;
    if (m_fileState == FileState::Damaged)
        return FileCheck::Damaged;
    if (!m_handle)
        return FileCheck::Pending;
    // No check has started yet (ByCaller), or it was dropped after an earlier failure, so one
    // starts now.
    if (!m_check)
        m_check = std::make_unique<IntegrityCheck>(m_file);
    IntegrityCheck::Verdict verdict;
    {
        BusyWait wait(BusyWaitTexts::kCheckingFile, -1);
        // Polls every 10 ms under a BusyWait with no timeout. When the wait stops, the check is
        // kept and Pending is returned, so a later call resumes waiting on the same check.
        while ((verdict = m_check->waitFor(10)) == IntegrityCheck::Verdict::Pending) {
            if (!wait.again())
                return FileCheck::Pending;
        }
    }
    m_fileProblem = m_check->problem();
    m_check.reset();
    switch (verdict) {
    case IntegrityCheck::Verdict::Sound:
        m_fileState = FileState::Sound;
        chooseJournal();
        return FileCheck::Sound;
    case IntegrityCheck::Verdict::Damaged:
        m_fileState = FileState::Damaged;
        return FileCheck::Damaged;
    // A check that reached no verdict leaves the state Unchecked with no check object, so the next
    // write starts a new check.
    default:
        return FileCheck::Failed;
    }
}

void SqliteEngine::requireSoundFile(const QString& statement)
{
    // Damaged becomes a damaged failure, and an unfinished check becomes a busy failure. A failed
    // check becomes a plain statement failure carrying the check's problem text.
    switch (waitForCheck()) {
    case FileCheck::Sound:
        return;
    case FileCheck::Damaged:
        throw DbError(m_fileProblem, statement, DbFailure::Damaged);
    case FileCheck::Pending:
        throw DbError(QStringLiteral("数据库文件的检查尚未完成"), statement, DbFailure::Busy);
    case FileCheck::Failed:
        break;
    }
    throw DbError(m_fileProblem, statement);
}

void SqliteEngine::chooseJournal()
{
    const Storage storage = storageOf(QFileInfo(m_file).absolutePath());
    // WAL on a local disk and the rollback journal on a network share, since WAL relies on shared
    // memory that network file systems do not offer.
    const QString wanted = storage == Storage::LocalDisk ? QStringLiteral("wal") : QStringLiteral("delete");
    // A journal that cannot change now (another connection holds the file)
    // is not worth a wait: it is chosen again at the next start.
    m_waitForLocks = false;
    const QString mode = pragmaValue(QStringLiteral("PRAGMA journal_mode=") + wanted).toLower();
    m_waitForLocks = true;
    const QString where = storage == Storage::LocalDisk ? QStringLiteral("a local disk") : QStringLiteral("a network share");
    if (mode == wanted)
        qCInfo(databaseLog, "%s lies on %s: journal mode %s", qUtf8Printable(m_file), qUtf8Printable(where), qUtf8Printable(mode));
    else
        qCWarning(databaseLog, "%s lies on %s: journal mode %s, not %s (the file is in use elsewhere)", qUtf8Printable(m_file),
                 qUtf8Printable(where), qUtf8Printable(mode.isEmpty() ? QStringLiteral("unchanged") : mode),
                 qUtf8Printable(wanted));
}

// Bypasses run(), Running and fail(). It is called from waitForCheck, which can run while a
// statement already holds the running mark, where run() would throw busy. Errors give an empty
// string.
QString SqliteEngine::pragmaValue(const QString& statement)
{
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_handle, text.constData(), static_cast<int>(text.size()), &raw, nullptr) != SQLITE_OK)
        return {};
    StatementPtr stmt(raw);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)));
}

void SqliteEngine::backupTo(const QString& targetFile)
{
    if (!m_handle)
        fail(QString());
    Running running(*this, QString());
    sqlite3* target = nullptr;
    const QByteArray path = QFile::encodeName(targetFile);
    // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed on this path
    // as well.
    if (sqlite3_open_v2(path.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(target));
        sqlite3_close(target);
        throw DbError(message);
    }
    // Lets SQLite itself retry locks on the target connection, for up to the engine's busy
    // timeout.
    sqlite3_busy_timeout(target, m_busyTimeoutMs);
    copyPages(target, m_handle);
}

void SqliteEngine::restoreFrom(const QString& sourceFile)
{
    if (!m_handle)
        fail(QString());
    // Refused inside a transaction, because the copy replaces the engine's own database.
    if (!sqlite3_get_autocommit(m_handle))
        throw DbError(QStringLiteral("事务中不能恢复数据库"));
    Running running(*this, QString());
    sqlite3* source = nullptr;
    const QByteArray path = QFile::encodeName(sourceFile);
    if (sqlite3_open_v2(path.constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(source));
        sqlite3_close(source);
        throw DbError(message);
    }
    sqlite3_busy_timeout(source, m_busyTimeoutMs);
    copyPages(m_handle, source);
}

// Copies every page of the source's main database into the target's, then
// closes the connection of the two that this call opened (the one that is
// not the engine's own).
void SqliteEngine::copyPages(sqlite3* target, sqlite3* source)
{
    sqlite3* opened = target == m_handle ? source : target;
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    int rc = SQLITE_ERROR;
    if (backup) {
        BusyWait wait(BusyWaitTexts::kDatabaseInUse, m_busyTimeoutMs);
        do {
            // -1 copies all remaining pages in one step. SQLITE_OK means pages remain; busy or
            // locked steps are retried while the BusyWait allows.
            rc = sqlite3_backup_step(backup, -1);
        } while (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && wait.again()));
        sqlite3_backup_finish(backup);
    }
    // Read before the close, because the connection opened by this call may be the target itself.
    const QString message = QString::fromUtf8(sqlite3_errmsg(target));
    sqlite3_close(opened);
    // The wait ran out, so the failure is reported as busy, not as a statement error.
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw DbError(QStringLiteral("database is locked"), {}, DbFailure::Busy);
    if (rc != SQLITE_DONE)
        throw DbError(message);
}

// A statement prepared once and executed many times with new values. Indices seen by callers start
// at 0 and SQLite's start at 1. It owns m_stmt and holds a reference to the engine, so it must not
// outlive the engine.
class SqliteEngine::Repeated : public EngineStatement {
public:
    Repeated(SqliteEngine& engine, const QString& statement)
        : m_engine(engine), m_statement(statement), m_stmt(engine.prepareForWriting(statement))
    {
    }
    ~Repeated() override { sqlite3_finalize(m_stmt); }

    int parameterIndex(const QString& name) const override
    {
        // An exact ":name" lookup first; the case-insensitive scan runs only when that misses. -1
        // when the statement has no such parameter.
        const QByteArray key = ':' + name.toUtf8();
        const int index = sqlite3_bind_parameter_index(m_stmt, key.constData());
        if (index > 0)
            return index - 1;
        // Parameter names are matched without regard to case.
        for (int i = 1; i <= sqlite3_bind_parameter_count(m_stmt); ++i) {
            const char* raw = sqlite3_bind_parameter_name(m_stmt, i);
            if (raw && QString::fromUtf8(raw + 1).compare(name, Qt::CaseInsensitive) == 0)
                return i - 1;
        }
        return -1;
    }
    void bind(int index, const QVariant& value) override { m_engine.bindValue(m_stmt, index + 1, value, m_statement); }
    void bindText(int index, QByteArrayView utf8, bool staysUntilExecuted) override
    {
        // SQLite binds NULL for a null pointer, so an empty view is bound as empty text instead.
        // SQLITE_STATIC skips the copy only when the caller keeps the bytes alive until execute().
        const char* data = utf8.data() ? utf8.data() : "";
        if (sqlite3_bind_text64(m_stmt, index + 1, data, static_cast<sqlite3_uint64>(utf8.size()),
                                staysUntilExecuted ? SQLITE_STATIC : SQLITE_TRANSIENT, SQLITE_UTF8)
            != SQLITE_OK)
            m_engine.fail(m_statement);
    }
    int execute() override
    {
        Running running(m_engine, m_statement);
        // Resets the statement after every run, even when fail() throws, so it can be stepped
        // again. Bindings survive the reset.
        struct Reset {
            sqlite3_stmt* stmt;
            ~Reset() { sqlite3_reset(stmt); }
        } reset{m_stmt};
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            m_engine.fail(m_statement);
        return sqlite3_changes(m_engine.m_handle);
    }

private:
    SqliteEngine& m_engine;
    QString m_statement;
    sqlite3_stmt* m_stmt;
};

std::unique_ptr<EngineStatement> SqliteEngine::prepareRepeated(const QString& statement)
{
    // Held while constructing, because preparing a writing statement may wait for the file check.
    Running running(*this, statement);
    return std::make_unique<Repeated>(*this, statement);
}

void SqliteEngine::compact()
{
    run(QStringLiteral("VACUUM"), {}, nullptr, nullptr);
}

qint64 SqliteEngine::valueLimit()
{
    if (!m_handle)
        throw DbError(QStringLiteral("数据库未打开"));
    // Passing -1 reads the limit without changing it: the largest string or blob, in bytes, that
    // the connection accepts.
    return sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, -1);
}

bool checkDatabaseFile(EngineKind, const QString& file, QString* reason)
{
    // A temporary engine of its own, with no background check. The full integrity check runs here,
    // in the calling thread.
    SqliteEngine engine(SqliteEngine::FileChecking::ByCaller);
    if (engine.open(file, reason) != OpenOutcome::Opened)
        return false;
    try {
        DataSet result;
        engine.run(QStringLiteral("PRAGMA integrity_check"), {}, &result, nullptr);
        // A sound file gives exactly one row, "ok". Otherwise the first row's message becomes the
        // reason.
        if (result.recordCount() == 1 && result.text(0, 0) == QLatin1String("ok"))
            return true;
        if (reason)
            *reason = result.recordCount() > 0 ? result.text(0, 0) : QStringLiteral("integrity check failed");
    } catch (const DbError& error) {
        if (reason)
            *reason = error.message();
    }
    return false;
}
