#pragma once

#include <QString>

// The messages of the detail panes below the archive list: borrowings (kind
// 1), scanned images (2), attachments (3) and reminders (4).
namespace DetailTexts {

// "删除" while no detail kind has been chosen.
inline const QString kNoKindChosen = QStringLiteral("请点击一下相关的表格。");

// "新增" while the archive list is empty (kind 0), by detail kind.
inline QString noArchiveToAddTo(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("请先选择要增加借阅记录的合同！");
    case 2: return QStringLiteral("请先选择要增加扫描图片的档案！");
    case 3: return QStringLiteral("请先选择要增加附件的档案！");
    default: return QStringLiteral("请先选择要增加提醒事务的合同！");
    }
}

// "修改" while the kind's pane is empty (kind 3).
inline QString nothingToModify(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("此表为空，没有借阅记录需要修改！");
    case 2: return QStringLiteral("此表为空，没有合同图片需要修改！");
    case 3: return QStringLiteral("此表为空，没有档案附件记录需要修改！");
    default: return QStringLiteral("此表为空，没有提醒记录需要修改！");
    }
}

// Asked (kind 1) before a borrowing, attachment or reminder is deleted; the
// date is the row's text as stored.
inline QString deleteQuestion(int kind, const QString& date)
{
    const QString suffix = kind == 1   ? QStringLiteral("日的借阅记录吗？")
                           : kind == 3 ? QStringLiteral("日的档案附件记录吗？")
                                       : QStringLiteral("日的事务提醒记录吗？");
    return QStringLiteral("真的要删除当前") + date + suffix;
}

// Scanned images.
inline const QString kNoPictureToDelete = QStringLiteral("此表为空，没有图片信息记录需要删除！");
inline const QString kNoPictureToRename = QStringLiteral("此表为空，没有合同图片名称需要修改！");
inline const QString kNoTileToModify = QStringLiteral("没有图片选择，请选择需要修改的合同图片！");
inline const QString kNoTileToDelete = QStringLiteral("没有图片选择，请选择需要删除的配件图片！");
inline const QString kNoTileToRename = QStringLiteral("没有图片选择，请选择需要更名的合同图片！");
inline const QString kPictureNamePrompt = QStringLiteral("请输入图片的名称：");
inline QString deletePictureQuestion(const QString& name)
{
    return QStringLiteral("真的要删除当前图片 “") + name + QStringLiteral("”吗？");
}
// The viewer returned a cleared picture: the stored one stays (kind 0).
inline const QString kClearedPictureNotStored = QStringLiteral("图片已清空，原图片保持不变。");
// The viewer returned a picture of a type the program does not store (kind 2).
inline QString pictureTypeNotStored(const QString& extension)
{
    return QStringLiteral("不能保存“") + extension
        + QStringLiteral("”类型的图片，请载入 BMP、JPEG、PNG 或 TIFF 格式的图片！");
}

}
