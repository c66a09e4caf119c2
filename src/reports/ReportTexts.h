/*
 * Message texts for printing, reports and export, held as inline constants and small builders, so
 * each text is defined once across every file that includes this header. The builders only join
 * the given path or reason onto fixed text.
 */
#pragma once

#include <QString>

// The messages of printing, reports and export.
namespace ReportTexts {

inline const QString kNoSpreadsheetProgram = QStringLiteral("系统中的MS Excel软件没有安装或安装不正确！");
inline QString exportKeptAt(const QString& path)
{
    return QStringLiteral("\r导出的文件已保存在：") + path;
}
inline QString exportFailed(const QString& reason)
{
    return QStringLiteral("导出失败：") + reason;
}
inline QString templateUnreadable(const QString& path, const QString& reason)
{
    return QStringLiteral("报表文件 %1 无法读取：%2").arg(path, reason);
}
inline QString reportNotSaved(const QString& reason)
{
    return QStringLiteral("保存报表失败：") + reason;
}
inline QString reportNotOpened(const QString& reason)
{
    return QStringLiteral("打开报表失败：") + reason;
}
inline const QString kSaveChangedReport = QStringLiteral("报表已修改，是否保存？");
inline const QString kPrintDate = QStringLiteral("打印日期：");

}
