/*
 * Holds the fixed Chinese message texts of the administration windows, as inline constants and
 * small functions that build questions around a name. Each constant is defined once for every file
 * that includes it.
 */
#pragma once

#include <QString>

// The messages of the administration: login, password change, the
// classification tree, operators and rights, coded lists, company information,
// settings and the audit trail.
namespace AdminTexts {

// The login prompt names "admin" as the administrator's operator code and says the initial
// password is empty.
inline const QString kLoginBanner = QStringLiteral("请输入正确的操作员编号及密码，系统管理员编号“admin”，系统初始密码为空：");
inline const QString kChooseUser = QStringLiteral("请选择用户！");
inline const QString kNoSuchOperator = QStringLiteral("此操作员并不存在，请重新选择操作员！");
inline const QString kOperatorDisabled = QStringLiteral("此操作员已被禁用，不能登录！");
inline const QString kWrongPassword = QStringLiteral("用户名或密码不正确，请重新输入！");
inline const QString kIllegalOperator = QStringLiteral("非法操作员!");
inline const QString kChangeFailed = QStringLiteral("更换操作员失败!");
inline const QString kLogLoginFailed = QStringLiteral("登录失败！");
inline const QString kLogChangeFailed = QStringLiteral("更换操作员失败！");

inline const QString kOldPasswordWrong = QStringLiteral("旧口令输入错误，不能更改！");
inline const QString kNewPasswordWrong = QStringLiteral("新口令错误，不能更改！");
inline const QString kPasswordChanged = QStringLiteral("更改口令成功！");

inline const QString kTreeConnectionFailed = QStringLiteral("数据连接失败，请与作者联系... ");
inline const QString kTreeBanner = QStringLiteral("    增加节点，需先选中左边框里的节点成灰色，然后才能选择增加同级节点或子节点");
inline const QString kNoRootSibling = QStringLiteral("不能增加根节点的同类节点，该节点只能增加子节点！");
inline const QString kRootNotChosen = QStringLiteral("不能选择根节点！");
inline const QString kRootNotDeleted = QStringLiteral("不能删除根节点！");
// Tells the user that the classification codes of this level have reached 999, so no new class can
// be added there.
inline const QString kLevelFull = QStringLiteral("这一级的分类编号已用到999，不能再增加分类！");
inline const QString kHasChildren = QStringLiteral("此节点包含有子节点，真的要删除所有的子节点吗？");
// The code and the name are joined with no separator inside the quotes, so code "001" and name
// "财务" appear as "001财务".
inline QString deleteNodeQuestion(const QString& code, const QString& name)
{
    return QStringLiteral("真的要删除当前节点 “") + code + name + QStringLiteral("” 吗？");
}
inline const QString kDepartmentNameEmpty = QStringLiteral("部门名称不能为空！");

// ---- operators and rights ----
inline const QString kOperatorsCaption = QStringLiteral("操作员权限管理");
inline const QString kOperatorCaption = QStringLiteral("操作员");
inline const QString kNothingToModify = QStringLiteral("此表为空，没有记录需要修改！");
inline const QString kDefaultUserNotModified = QStringLiteral("此用户为系统默认用户，不能修改和编辑！");
inline const QString kDefaultUserNotDeleted = QStringLiteral("此用户为系统默认用户，不能删除！");
// Puts the operator's name between ASCII double quotes inside the question.
inline QString deleteOperatorQuestion(const QString& name)
{
    return QStringLiteral("真的要删除当前操作员 \"") + name + QStringLiteral("\" 吗？");
}
inline const QString kOperatorNameEmpty = QStringLiteral("操作员名称不能为空！");
inline const QString kConfirmationWrong = QStringLiteral("验正码不正确，请重新确认输入！");
inline const QString kOperatorNameTaken = QStringLiteral("操作员名称重复，请重新输入！");
inline const QString kChooseDepartments = QStringLiteral("请至少选择一个部门！");
// Explains that leaving both password boxes empty keeps the old password.
inline const QString kPasswordKeptHint = QStringLiteral("两个密码框都留空，保留原来的密码");
inline const QString kEmptyPasswordBox = QStringLiteral("密码设为空");
inline const QString kDepartmentsCaption = QStringLiteral("部门选择");
inline const QString kDepartmentsPrompt = QStringLiteral("请从以下列表中勾选所需项目：");
inline const QString kNoDepartments = QStringLiteral("没有部门选择！");
// The restriction choices, by mode 0, 1 and 2.
inline const QString kRestrictionCaptions[] = {QStringLiteral("全部显示档案"), QStringLiteral("只显示本部门档案"),
                                               QStringLiteral("显示所列部门档案")};

// ---- coded lists ----
inline const QString kCodeListsCaption = QStringLiteral("选项设置...");
inline const QString kNothingToDelete = QStringLiteral("此表是空表，不需要删除！");
// The page caption is quoted and the record name follows it directly.
inline QString deleteCodeQuestion(const QString& pageCaption, const QString& name)
{
    return QStringLiteral("真的要删除 \"") + pageCaption + QStringLiteral("\"") + name + QStringLiteral("吗？");
}

// ---- company information and settings ----
inline const QString kCompanyCaption = QStringLiteral("公司信息");
inline const QString kCompanyChanged = QStringLiteral("当前更改成功！");
inline const QString kNotAMailAddress = QStringLiteral("电子邮箱地址不正确，不能发送邮件！");
inline const QString kSettingsCaption = QStringLiteral("自定义设置");
inline const QString kSettingsChanged = QStringLiteral("当前软件设置更改成功！");
// The line breaks are written into the text, so it shows as three lines: the five text items, the
// three number items and the three date items.
inline const QString kSettingsNote = QStringLiteral(
    "合同信息中的自定义项目，根据你的需要，可以自定义字段名称 \n字符项1--字符项5为文本型;  数值项1--数值项3为数值型;  \n日期项1--日期项3为日期型");
inline const QString kAboutCaption = QStringLiteral("关于我们");

// ---- the audit trail ----
inline const QString kAuditLogCaption = QStringLiteral("操作日志");
// Action words stored in the audit trail for new, modify, delete and save.
inline const QString kActionNew = QStringLiteral("新增");
inline const QString kActionModify = QStringLiteral("修改");
inline const QString kActionDelete = QStringLiteral("删除");
inline const QString kActionSave = QStringLiteral("保存");
// These texts are stored as entries, so no password value is ever written to the log.
inline const QString kPasswordChangedEntry = QStringLiteral("密码：已更改");
inline const QString kPasswordEmptiedEntry = QStringLiteral("密码：设为空");
inline const QString kRightsEntry = QStringLiteral("权限：");

}
