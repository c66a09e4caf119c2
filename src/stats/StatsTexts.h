/*
 * Holds the fixed captions, labels and report names used by the statistics windows.
 */
#pragma once

#include <QString>

// The captions and texts of the statistics windows.
namespace StatsTexts {

inline const QString kStatisticsCaption = QStringLiteral("档案统计分析图表");
inline const QString kChartTitle = QStringLiteral("档案统计分析直方图");
// Placed between the attribute's caption and kChartTitle in ArchiveStatistics::chartTitle.
inline const QString kChartTitleSeparator = QStringLiteral("/");
inline const QString kGridPrintTitle = QStringLiteral("合同档案统计分析图表");
inline const QString kStatisticsSheet = QStringLiteral("档案统计分析表");
inline const QString kStatisticsTemplate = QStringLiteral("frStatFx");
inline const QString kModeListTitle = QStringLiteral("统计方式");
inline const QString kChartPage = QStringLiteral(" 图解显示 ");
inline const QString kListPage = QStringLiteral(" 列表显示 ");
inline const QString kBarPage = QStringLiteral(" 柱状图 ");
inline const QString kEntryDateFrom = QStringLiteral("录入日期：自");
inline const QString kTo = QStringLiteral("至");
inline const QString kFrom = QStringLiteral("自");
inline const QString kQuery = QStringLiteral("查询");
inline const QString kPrint = QStringLiteral("打印");
inline const QString kExport = QStringLiteral("导出");

inline const QString kDocuments = QStringLiteral("文档总数");
inline const QString kCopies = QStringLiteral("档案份数");
inline const QString kLent = QStringLiteral("借出数");
inline const QString kItemCategory = QStringLiteral("项目分类");

// Given to each detail query window as the list's count prefix.
inline const QString kCountPrefix = QStringLiteral("记录数/");

}
