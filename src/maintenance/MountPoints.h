#pragma once

#include <QString>
#include <QStringList>

// The "drives" of this machine: the mount points of its file systems.
namespace MountPoints {

// The mount points of the real file systems, "/" first, the others in name order.
QStringList list();

// The mount point that holds the path: the longest of the list that contains
// it; "/" when none does.
QString holding(const QString& path, const QStringList& mountPoints);

}
