#pragma once

#include <QString>

// The messages and captions of the borrowing and reminder records.
namespace BorrowingTexts {

inline const QString kAddCaption = QStringLiteral("档案借阅 - 新增");
inline const QString kModifyCaption = QStringLiteral("档案借阅 - 修改");
inline const QString kReminderAddCaption = QStringLiteral("事务提醒记录 - 新增");
inline const QString kReminderModifyCaption = QStringLiteral("事务提醒记录 - 修改");

inline const QString kSubjectEmpty = QStringLiteral("事务主题不能为空！");
inline const QString kSaveFailed = QStringLiteral("保存失败，请检测数据库连接！");

// The approval of a borrowing: the button's captions and what it reports (kind 0).
inline const QString kApproveCaption = QStringLiteral("批准");
inline const QString kWithdrawCaption = QStringLiteral("撤消");
inline const QString kApproved = QStringLiteral("批准记录成功！");
inline const QString kWithdrawn = QStringLiteral("撤消记录成功！");

}
