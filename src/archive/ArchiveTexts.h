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

// The attachment editor.
inline const QString kAttachmentAddCaption = QStringLiteral("档案附件 - 新增");
inline const QString kAttachmentModifyCaption = QStringLiteral("档案附件 - 修改");
// The records windows' editors: no archive was picked.
inline const QString kPickedNameEmpty = QStringLiteral("档案名称不能为空！");
inline const QString kChooseFileTitle = QStringLiteral("请选择文件");
// A file to attach that cannot be read (kind 3); nothing is written.
inline QString fileUnreadable(const QString& path)
{
    return QStringLiteral("读取文件：") + path + QStringLiteral("时发生错误！");
}
// A file larger than the database stores in one value (kind 2), refused before it is read.
inline QString fileTooLarge(const QString& path, qint64 size, qint64 limit)
{
    return QStringLiteral("文件：") + path + QStringLiteral("的大小为 ") + QString::number(size)
        + QStringLiteral(" 字节，超过了数据库能保存的最大长度 ") + QString::number(limit)
        + QStringLiteral(" 字节，不能作为附件保存！");
}
// The folder for opened attachments cannot be made (kind 3).
inline QString copyFolderFailed(const QString& folder)
{
    return QStringLiteral("不能建立文件夹：") + folder + QStringLiteral("，请检查该位置是否可以写入！");
}
// An attachment's copy or an exported picture cannot be written (kind 3).
inline QString fileNotWritten(const QString& path)
{
    return QStringLiteral("写入文件：") + path + QStringLiteral("时发生错误！");
}

// The image viewer, and every place a picture is decoded (kind 3).
inline const QString kImageViewerCaption = QStringLiteral("图像显示");
inline QString pictureUnreadable(const QString& name)
{
    return QStringLiteral("读取文件：") + name
        + QStringLiteral("时发生错误！\r该文件不是标准格式的文件，或者该文件已经被损坏！");
}

}
