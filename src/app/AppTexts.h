/*
 * Fixed user-facing texts: the program title and product lines, the prompts and errors shown on
 * closing and while the search index is built, and the data-folder chooser's title and filter. The
 * three functions splice file names, a time and a reason into the fixed wording, and "\r"
 * separates the lines of the message.
 */
#pragma once

#include <QString>

// Program texts fixed at build time.
namespace AppTexts {
inline const QString kApplicationTitle = QStringLiteral("Veltra档案管理软件(企业版)");
inline const QString kProductName = QStringLiteral("Veltra档案管理软件 ");
inline const QString kVersion = QStringLiteral("v1.50(企业版) ");
inline const QString kVendorLine = QStringLiteral("Veltra 软件工作室  ");

// Built from kProductName, so its trailing space falls inside the quotation marks of the question.
inline const QString kQuitQuestion = QStringLiteral("真的要退出“") + kProductName + QStringLiteral("”软件吗？");
inline const QString kBackupOnClosing = QStringLiteral("软件关闭，要备份当前数据吗？");
inline const QString kProgramError = QStringLiteral("程序运行出错：");
inline const QString kUnknownError = QStringLiteral("未知错误");

inline const QString kCancel = QStringLiteral("取消");
inline const QString kBuildingSearchIndex = QStringLiteral("正在为档案查找建立索引，请稍候 ...");
inline const QString kSearchIndexPostponed =
    QStringLiteral("档案查找索引没有建立，查找档案会比较慢；下次启动时将再次建立。");
inline const QString kSearchIndexFailed = QStringLiteral("建立档案查找索引失败，查找档案会比较慢。");

inline const QString kDataFolderTitle = QStringLiteral("连接网络数据库");
inline const QString kDataFolderFilter = QStringLiteral("Access数据库|*.MDB");
// Callers pass the names already in native separators and the copy's time already formatted; no
// text is checked or changed here.
inline QString recoveryCopyQuestion(const QString& databaseFile, const QString& copy, const QString& copyTime)
{
    return QStringLiteral("数据库文件 ") + databaseFile + QStringLiteral(" 不存在。\r找到了本程序在备份或压缩时留下的完整副本 ") + copy
        + QStringLiteral("（") + copyTime + QStringLiteral("）。\r要用这个副本作为数据库吗？");
}
inline QString recoveryCopyFailed(const QString& copy, const QString& databaseFile, const QString& reason)
{
    return QStringLiteral("副本 ") + copy + QStringLiteral(" 不能改名为 ") + databaseFile + QStringLiteral("：") + reason;
}
// Worded as a yes-or-no question, since a Yes answer leads to another try at opening.
inline QString databaseHeldElsewhere(const QString& databaseFile)
{
    return QStringLiteral("数据库 ") + databaseFile + QStringLiteral(" 正被其它工作站使用，暂时不能打开。\r要再试一次吗？");
}
}
