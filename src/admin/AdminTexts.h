#pragma once

#include <QString>

// The messages of the administration: login, password change and the
// classification tree.
namespace AdminTexts {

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
inline const QString kLevelFull = QStringLiteral("这一级的分类编号已用到999，不能再增加分类！");
inline const QString kHasChildren = QStringLiteral("此节点包含有子节点，真的要删除所有的子节点吗？");
inline QString deleteNodeQuestion(const QString& code, const QString& name)
{
    return QStringLiteral("真的要删除当前节点 “") + code + name + QStringLiteral("” 吗？");
}
inline const QString kDepartmentNameEmpty = QStringLiteral("部门名称不能为空！");

}
