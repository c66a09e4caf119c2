#pragma once

#include <QString>

// Where a database file lies decides its journal: write-ahead logging on a
// local disk (readers never wait for a writer), the rollback journal on a
// network file system, where the shared memory of write-ahead logging does
// not reach the other workstations.
enum class Storage { LocalDisk, NetworkShare };

// The storage behind a file system type as statfs() reports it (f_type).
Storage storageOfFileSystem(long long type);

// The storage of the file system that holds the folder, by statfs(); a
// folder it cannot examine counts as a network share.
Storage storageOf(const QString& folder);

// Replaces the examination of folders (tests stand in for a network share);
// nullptr restores statfs().
using StorageProbe = Storage (*)(const QString& folder);
void setStorageProbe(StorageProbe probe);
