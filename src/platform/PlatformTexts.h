#pragma once

#include <QString>

// The messages of the program's contact with the desktop.
namespace PlatformTexts {

inline QString missingFile(const QString& path)
{
    return QStringLiteral("文件“") + path + QStringLiteral("”不存在！");
}
inline QString cannotOpen(const QString& target)
{
    return QStringLiteral("无法打开“") + target + QStringLiteral("”：系统中没有能打开它的程序，或打开时出错。");
}

}
