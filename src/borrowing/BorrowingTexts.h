/*
 * Holds the fixed captions and messages of the borrowing, reminder and records windows, plus two
 * builders that wrap an entry date into a delete question. The save services and the approval code
 * hand these texts back as their outcomes.
 */
#pragma once

#include <QString>

// The messages and captions of the borrowing and reminder records and of the
// records windows.
namespace BorrowingTexts {

inline const QString kAddCaption = QStringLiteral("档案借阅 - 新增");
inline const QString kModifyCaption = QStringLiteral("档案借阅 - 修改");
inline const QString kReminderAddCaption = QStringLiteral("事务提醒记录 - 新增");
inline const QString kReminderModifyCaption = QStringLiteral("事务提醒记录 - 修改");

// Returned by the reminder save when the trimmed F_caption is empty.
inline const QString kSubjectEmpty = QStringLiteral("事务主题不能为空！");
// Shared by the borrowing and reminder saves as the text reported when their transaction fails.
inline const QString kSaveFailed = QStringLiteral("保存失败，请检测数据库连接！");

// The approval of a borrowing: the button's captions and what it reports (kind 0).
inline const QString kApproveCaption = QStringLiteral("批准");
inline const QString kWithdrawCaption = QStringLiteral("撤消");
inline const QString kApproved = QStringLiteral("批准记录成功！");
inline const QString kWithdrawn = QStringLiteral("撤消记录成功！");

inline const QString kBorrowingRecordsCaption = QStringLiteral("档案借阅管理");
inline const QString kBorrowingRecordsSheet = QStringLiteral("档案借阅记录统计表");
inline const QString kAttachmentRecordsCaption = QStringLiteral("档案附件管理");
inline const QString kAttachmentRecordsSheet = QStringLiteral("档案附件记录统计表");
inline const QString kNothingToModify = QStringLiteral("此表为空，没有记录需要修改！");
// The date is inserted as given, not trimmed: passing "D" yields the question's prefix, then "D",
// then the suffix naming borrowing records.
inline QString deleteBorrowingQuestion(const QString& entryDate)
{
    return QStringLiteral("真的要删除当前") + entryDate + QStringLiteral("日的档案借阅记录吗？");
}
inline QString deleteAttachmentQuestion(const QString& entryDate)
{
    return QStringLiteral("真的要删除当前") + entryDate + QStringLiteral("日的档案附件记录吗？");
}

inline const QString kOverviewCaption = QStringLiteral("业务提醒");
// The page captions keep their surrounding blanks as part of the text.
inline const QString kDuePage = QStringLiteral(" 档案借阅到期未还提醒 ");
inline const QString kReminderPage = QStringLiteral("    档案业务提醒    ");
inline const QString kReminderHeader = QStringLiteral("档案事务提醒");
inline const QString kOverduePage = QStringLiteral("    逾期未还    ");
inline const QString kOverdueHeader = QStringLiteral("档案借阅逾期未还");

}
