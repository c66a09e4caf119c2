/*
 * Lists the mounted file systems a folder can go on, skipping kernel and run-time areas and
 * putting "/" first, and finds the one that holds a path by comparing path prefixes on whole
 * components.
 */
#include "maintenance/MountPoints.h"

#include <QDir>
#include <QStorageInfo>

namespace MountPoints {

namespace {

// Kernel and run-time file systems hold no folders a backup belongs in.
bool isSystemArea(const QString& root)
{
    for (const char* area : {"/proc", "/sys", "/dev", "/run"}) {
        const QString prefix = QString::fromLatin1(area);
        // Whole components only, so "/devices" or "/runtime" is not taken for "/dev" or "/run".
        if (root == prefix || root.startsWith(prefix + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool contains(const QString& mountPoint, const QString& path)
{
    // "/" holds every absolute path. Joined with the usual "/" suffix, it would become "//" and
    // match nothing.
    if (mountPoint == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == mountPoint || path.startsWith(mountPoint + QLatin1Char('/'));
}

}

QStringList list()
{
    QStringList points;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() && !isSystemArea(root) && !points.contains(root))
            points << root;
    }
    // "/" is removed and put back in front, so it comes first exactly once, whether or not it was
    // reported as ready.
    points.removeAll(QStringLiteral("/"));
    points.sort();
    points.prepend(QStringLiteral("/"));
    return points;
}

QString holding(const QString& path, const QStringList& mountPoints)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    QString best = QStringLiteral("/");
    for (const QString& point : mountPoints) {
        // The longest holder wins: "/home/a/x" with both "/home" and "/home/a" listed gives
        // "/home/a". cleanPath has already resolved "..".
        if (contains(point, absolute) && point.size() > best.size())
            best = point;
    }
    return best;
}

}
