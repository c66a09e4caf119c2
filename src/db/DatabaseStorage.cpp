#include "db/DatabaseStorage.h"

#include <QFile>

#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <atomic>

namespace {

// File systems whose files other machines share, or that pass the calls on to
// a process that may do so (FUSE: sshfs, cloud drives).
constexpr std::array<long long, 18> kNetworkFileSystems = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x65735546, // FUSE
    0x73757245, // Coda
    0x5346414F, // AFS
    0x6B414653, // kAFS
    0x00C36400, // Ceph
    0x01021997, // 9P
    0x564C,     // NCP
    0x7461636F, // OCFS2
    0x01161970, // GFS2
    0x0BD00BD0, // Lustre
    0x47504653, // GPFS
    0x013111A8, // IBRIX
    0x13661366, // OrangeFS
    0x19830326, // FhGFS / BeeGFS
};

}

Storage storageOfFileSystem(long long type)
{
    const long long word = type & 0xFFFFFFFFLL; // f_type is signed on some platforms
    return std::find(kNetworkFileSystems.begin(), kNetworkFileSystems.end(), word) != kNetworkFileSystems.end()
        ? Storage::NetworkShare
        : Storage::LocalDisk;
}

namespace {

Storage examineFolder(const QString& folder)
{
    struct statfs info {};
    if (statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return Storage::NetworkShare;
    return storageOfFileSystem(static_cast<long long>(info.f_type));
}

std::atomic<StorageProbe> g_probe{nullptr};

}

Storage storageOf(const QString& folder)
{
    const StorageProbe probe = g_probe.load();
    return probe ? probe(folder) : examineFolder(folder);
}

void setStorageProbe(StorageProbe probe)
{
    g_probe.store(probe);
}
