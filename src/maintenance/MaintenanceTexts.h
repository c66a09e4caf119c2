#pragma once

#include <QString>

// The messages of backup, restore and compaction.
namespace MaintenanceTexts {

inline const QString kBackupFailed = QStringLiteral("数据备份失败！");
inline const QString kDatabaseInUse = QStringLiteral("数据库正在被使用！请确定已关闭其它使用该数据库程序！");
inline QString createFolderQuestion(const QString& folder)
{
    return QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！");
}
inline QString folderNotCreated(const QString& folder)
{
    return QStringLiteral("目录") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!");
}

}
