/*
 * The messages of the maintenance screens, as C++17 inline constants and as small functions that
 * splice a folder, file, reason or count into a fixed text. Being inline, each constant is one
 * object shared by every file that includes the header. Line breaks inside the messages are
 * written as "\r". Nothing here keeps state or needs an order of calls.
 */
#pragma once

#include <QString>

// The messages of backup, restore and compaction, data clearing, the SQL
// console and the spreadsheet import.
namespace MaintenanceTexts {

// ---- backup ----
inline const QString kBackupFailed = QStringLiteral("数据备份失败！");
inline const QString kBackupSucceeded = QStringLiteral("数据备份成功！");
inline const QString kCompactAfterBackup = QStringLiteral("是否需要压缩当前数据库！");
inline const QString kDatabaseInUse = QStringLiteral("数据库正在被使用！请确定已关闭其它使用该数据库程序！");
inline const QString kSettingsChanged = QStringLiteral("当前软件设置更改成功！");
// The folder is spliced in as given, without quotes, with a blank between it and the words that
// follow.
inline QString createFolderQuestion(const QString& folder)
{
    return QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！");
}
inline QString folderNotCreated(const QString& folder)
{
    return QStringLiteral("目录") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!");
}
// The settings' "确定" words it without the blank before 创建.
inline QString settingsFolderNotCreated(const QString& folder)
{
    return QStringLiteral("目录") + folder + QStringLiteral("创建失败,请检测路径是否合法!");
}
inline QString overwriteBackupQuestion(const QString& target)
{
    // The target goes in straight double quotes. The "\r" puts the question on a second line.
    return QStringLiteral("备份文件 \"") + target + QStringLiteral("\" 已经存在，\r真的要复盖当前备份吗？");
}

// ---- restore ----
inline const QString kPasswordCaption = QStringLiteral("密码提示");
inline const QString kPasswordPrompt = QStringLiteral("请输入恢复密码");
inline const QString kWrongRestorePassword = QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！");
inline const QString kRestoringCaption = QStringLiteral("正在恢复数据....");
inline const QString kRestoredCaption = QStringLiteral("数据备份及恢复");
inline const QString kRestoreDialogTitle = QStringLiteral("选择要恢复的备份文件");
// Descriptions and patterns alternate, separated by "|": two entries, backup files (*.back) and
// all files.
inline const QString kRestoreFilter = QStringLiteral("备份文件 (*.back)|*.back|所有文件 (*.*)|*.*");
inline const QString kRestoreQuestion = QStringLiteral("此操作将使上次备份以来的所有数据丢失，是否继续？");
inline const QString kRestoreFailed = QStringLiteral("恢复失败！");
inline const QString kReopenFailed = QStringLiteral("恢复失败,数据文件已破坏，请联系技术人员处理...");
// Asks for the restart and names the copy of the database as it was before.
inline QString restoredQuestion(const QString& safetyCopy)
{
    return QStringLiteral("数据恢复成功,重新启动当前程序吗？\r恢复前的数据库已保存为：") + safetyCopy;
}
inline QString notARestorableBackup(const QString& file, const QString& reason)
{
    // The reason follows on a line of its own, after the "\r".
    return QStringLiteral("文件“") + file + QStringLiteral("”不是本程序完好的数据库备份，不能用来恢复，当前数据没有任何改变。\r")
        + reason;
}

// ---- compaction ----
inline const QString kCompacted = QStringLiteral("压缩数据库成功！");
inline const QString kCompactionFailed = QStringLiteral("压缩数据库失败！");

// ---- data clearing ----
inline const QString kClearQuestion = QStringLiteral(
    "数据清理，将删除所有列表框所选中的所有数据表的数据，\r建议您在清理之前，备份当前数据，真的要清除当前数据吗？");
inline const QString kCleared = QStringLiteral("数据清理成功！");
inline const QString kClearFailed = QStringLiteral("操作失败，请检查连接...");

// ---- SQL console ----
inline const QString kStatementSucceeded = QStringLiteral("语句执行成功！");
inline QString rowsReturned(qint64 rows, int shown)
{
    // The longer form is chosen only when more rows exist than are shown: (1500, 1000) names both
    // counts, while (1000, 1000) names only the total.
    return rows > shown ? QStringLiteral("共 %1 行，下面显示前 %2 行。").arg(rows).arg(shown)
                        : QStringLiteral("共 %1 行。").arg(rows);
}
inline QString rowsChanged(int rows)
{
    return QStringLiteral("%1 行受影响。").arg(rows);
}

// ---- spreadsheet import ----
inline const QString kSampleMissing = QStringLiteral("例子Excel文件不存在，请检查！");
inline const QString kChooseSource = QStringLiteral("请选择要导入的excel源文件！");
inline const QString kSourceDialogTitle = QStringLiteral("请选择excel源文件");
// Four description and pattern pairs. The first joins all three patterns with ";".
inline const QString kSourceFilter = QStringLiteral(
    "Excel文件(*.xls;*.xlsx;*.csv)|*.xls;*.xlsx;*.csv|Excel 97-2003 文件(*.xls)|*.xls|Excel 文件(*.xlsx)|*.xlsx|"
    "CSV 文件(*.csv)|*.csv");
inline const QString kSelectRowsFirst = QStringLiteral("请选中要更新的行，前面的固定行显示为箭头，\r表示选中行！");
inline const QString kDeleteCurrentRow = QStringLiteral("真的要删除当前行吗？");
inline const QString kDeleteSelectedRows = QStringLiteral("真的要删除当前选中的多行数据吗？");
inline const QString kImported = QStringLiteral("导入非常成功，请检查资料表核对！");
inline const QString kImportFailed = QStringLiteral("导入失败，请联系管理人员.....");
inline const QString kNothingToImport = QStringLiteral("预览表格中没有要导入的行！");
inline const QString kImportCancelled = QStringLiteral("导入已取消，数据库没有任何改变。");
inline QString fieldFailed(const QString& sheetColumn)
{
    return QStringLiteral("字段“") + sheetColumn + QStringLiteral("”出错，导入失败！");
}
// Where the first value that does not fit was found, and how many there are.
inline QString valueProblem(int row, const QString& caption, const QString& reason, int problems)
{
    // arg(caption, reason) fills %2 and %3 in a single pass, so a caption that itself contains
    // "%3" is not filled again by the reason.
    QString text = QStringLiteral("第 %1 行“%2”：%3").arg(row).arg(caption, reason);
    // A single problem gives only its place. With 4, the count and a note that they are marked in
    // the preview follow.
    if (problems > 1)
        text += QStringLiteral("（共 %1 处不合适的值，已在预览表格中标出）").arg(problems);
    return text;
}

}
