#pragma once

#include "db/BusyWait.h"
#include "db/DatabaseEngine.h"

#include <QString>

#include <atomic>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;
class IntegrityCheck;

// SQLite through QtSql's driver; statements run on the driver's native handle,
// which loads results straight into a DataSet without a QVariant per value.
//
// A statement that finds the database locked waits up to the busy timeout
// through the program's busy waiter. Opening starts a quick_check of the file
// on a thread of its own; the first statement that writes waits for it, and
// then chooses the journal for the file's storage (write-ahead logging on a
// local disk, the rollback journal on a network share). A damaged file is
// never written to.
class SqliteEngine : public DatabaseEngine {
public:
    enum class FileChecking { InBackground, ByCaller };
    explicit SqliteEngine(FileChecking checking = FileChecking::InBackground);
    ~SqliteEngine() override;

    EngineKind kind() const override { return EngineKind::SQLite; }
    OpenOutcome open(const QString& databaseFile, QString* reason) override;
    void close() override;
    bool isOpen() const override { return m_handle != nullptr; }
    void setBusyTimeout(int milliseconds) override { m_busyTimeoutMs = milliseconds; }
    void interrupt() override;
    int run(const QString& statement, const Params& params, DataSet* into, int* resultColumns) override;
    std::vector<quint32> keys(const QString& statement, const Params& params) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    FileCheck awaitFileCheck() override;
    QString fileProblem() const override { return m_fileProblem; }
    void backupTo(const QString& targetFile) override;
    void compact() override;
    qint64 valueLimit() override;

    sqlite3* handle() const { return m_handle; }

private:
    class Running;
    enum class FileState { Unchecked, Sound, Damaged };

    static int onBusy(void* engine, int count);
    sqlite3_stmt* prepare(const QString& statement);
    void bind(sqlite3_stmt* stmt, const Params& params, const QString& statement);
    void load(sqlite3_stmt* stmt, int firstStep, DataSet& into, const QString& statement);
    FileCheck waitForCheck();
    void requireSoundFile(const QString& statement);
    void chooseJournal();
    QString pragmaValue(const QString& statement);
    [[noreturn]] void fail(const QString& statement);

    FileChecking m_checking;
    QString m_connectionName;
    QString m_file;
    std::atomic<sqlite3*> m_handle = nullptr;
    int m_busyTimeoutMs = kDefaultBusyTimeoutMs;
    bool m_waitForLocks = true;
    bool m_running = false;
    std::optional<BusyWait> m_lockWait; // while a statement waits for a lock
    std::unique_ptr<IntegrityCheck> m_check;
    FileState m_fileState = FileState::Unchecked;
    QString m_fileProblem;
};
