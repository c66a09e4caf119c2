#pragma once

#include "db/Dialect.h"
#include "db/Params.h"

#include <QString>

#include <vector>

class DataSet;

// How long a statement waits for another connection to release the database
// before it fails as busy (also the deadline of an online backup).
constexpr int kDefaultBusyTimeoutMs = 15000;

// Why a database file did or did not open.
enum class OpenOutcome {
    Opened,
    Missing,      // no such file
    NotADatabase, // not a database of this program, or it cannot be opened at all
    Busy,         // another connection held it for longer than the busy timeout
    Damaged,      // the engine found the file damaged
};

// The state of the check of an open database file.
enum class FileCheck {
    Pending, // not finished (the operator stopped waiting for it)
    Sound,
    Damaged,
    Failed, // the check could not read the file; it runs again at the next write
};

// One engine behind the connection. Statements given to it are already in the
// engine's own dialect. Every failing call throws DbError.
//
// Opening is fast: the file is checked for damage while the program goes on,
// and nothing is written to it until the check has found it sound.
class DatabaseEngine {
public:
    virtual ~DatabaseEngine() = default;
    virtual EngineKind kind() const = 0;

    // Opens an existing database of this program; never creates one.
    virtual OpenOutcome open(const QString& databaseFile, QString* reason) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void setBusyTimeout(int milliseconds) = 0;
    // Stops the statement running now, from any thread; it fails.
    virtual void interrupt() = 0;

    // Runs one statement. When it yields rows and into is given, the rows are
    // loaded into it. Returns the number of rows changed (0 for a result).
    // resultColumns, when given, receives the number of result columns.
    virtual int run(const QString& statement, const Params& params, DataSet* into, int* resultColumns) = 0;
    // The first column of every row of a result, as row keys (non-negative
    // 32-bit integers), without making a data set.
    virtual std::vector<quint32> keys(const QString& statement, const Params& params) = 0;

    virtual void begin() = 0; // takes the write lock at once
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // Waits for the check of the open file (showing the wait); the problem
    // found is described by fileProblem().
    virtual FileCheck awaitFileCheck() = 0;
    virtual QString fileProblem() const = 0;

    // A consistent copy of the open database into a new file; gives up as
    // busy after the busy timeout.
    virtual void backupTo(const QString& targetFile) = 0;
    // Compacts the open database in place, under the engine's own locks.
    virtual void compact() = 0;

    // The largest number of bytes the engine stores in one value (a text or a blob).
    virtual qint64 valueLimit() = 0;
};

// True when the file is a sound database of this program (integrity check passes).
bool checkDatabaseFile(EngineKind kind, const QString& file, QString* reason);
