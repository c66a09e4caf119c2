#pragma once

#include <QString>

// The messages and captions of the borrowing and reminder records and of the
// records windows.
namespace BorrowingTexts {

inline const QString kBorrowingRecordsCaption = QStringLiteral("档案借阅管理");
inline const QString kBorrowingRecordsSheet = QStringLiteral("档案借阅记录统计表");
inline const QString kAttachmentRecordsCaption = QStringLiteral("档案附件管理");
inline const QString kAttachmentRecordsSheet = QStringLiteral("档案附件记录统计表");
inline const QString kNothingToModify = QStringLiteral("此表为空，没有记录需要修改！");
inline QString deleteBorrowingQuestion(const QString& entryDate)
{
    return QStringLiteral("真的要删除当前") + entryDate + QStringLiteral("日的档案借阅记录吗？");
}
inline QString deleteAttachmentQuestion(const QString& entryDate)
{
    return QStringLiteral("真的要删除当前") + entryDate + QStringLiteral("日的档案附件记录吗？");
}

inline const QString kOverviewCaption = QStringLiteral("业务提醒");
inline const QString kDuePage = QStringLiteral(" 档案借阅到期未还提醒 ");
inline const QString kReminderPage = QStringLiteral("    档案业务提醒    ");
inline const QString kReminderHeader = QStringLiteral("档案事务提醒");
inline const QString kOverduePage = QStringLiteral("    逾期未还    ");
inline const QString kOverdueHeader = QStringLiteral("档案借阅逾期未还");

}
