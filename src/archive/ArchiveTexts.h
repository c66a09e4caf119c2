#pragma once

#include <QString>

// The messages of the archive records: the editor, its checks and the
// commands on archives as a whole.
namespace ArchiveTexts {

inline const QString kQueryDialogCaption = QStringLiteral("档案查询对话框");
inline const QString kQueryButton = QStringLiteral("查询(&P)");
inline const QString kCloseButton = QStringLiteral("关闭(&C)");

inline const QString kAddCaption = QStringLiteral("档案 - 新增");
inline const QString kModifyCaption = QStringLiteral("档案 - 修改");

inline const QString kCodeEmpty = QStringLiteral("当前档案编号不能为空！");
inline const QString kCodeWithoutCounter = QStringLiteral("采用自动编号，档案编号最后四位必须全为数字！");
inline const QString kNameEmpty = QStringLiteral("当前档案名称不能为空！");
inline const QString kDuplicateCode = QStringLiteral("档案编号重复，请重新输入！");
inline QString duplicateName(const QString& name)
{
    return QStringLiteral("档案名称“") + name + QStringLiteral("”重复，重新输入吗？");
}
inline const QString kSaveFailed = QStringLiteral("保存失败，请检测数据库连接！");

inline const QString kNothingToModify = QStringLiteral("此表为空，没有客户记录需要修改！");
inline const QString kNothingToCopy = QStringLiteral("档案记录是空，不能复制！");
inline QString deleteQuestion(const QString& name)
{
    return QStringLiteral("删除当前档案资料，将删除当前档案所有的相关记录，\r真的要删除当前档案“") + name
        + QStringLiteral("”的相关资料吗？");
}
inline const QString kCommandFailed = QStringLiteral("操作失败，请检查连接...");
inline const QString kChangeClassificationQuestion = QStringLiteral("真的要改变当前所选档案的分类吗？");
inline const QString kNoArchiveForClassification = QStringLiteral("请选择需要更改档案分类的档案资料！");
inline const QString kChangeDepartmentQuestion = QStringLiteral("真的要改变当前所选档案的归档部门吗？");
inline const QString kNoArchiveForDepartment = QStringLiteral("请选择需要更改归档部门的档案资料！");
inline const QString kDepartmentEmpty = QStringLiteral("部门不能为空！");
inline const QString kClassificationEmpty = QStringLiteral("档案分类不能为空！");

}
