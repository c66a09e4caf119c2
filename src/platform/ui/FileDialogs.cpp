/*
 * Shows Qt's own widget-based file dialog for opening, saving, saving with a chosen file type,
 * picking a folder and picking a picture. Each entry point sets up a QFileDialog and hands it to
 * run. run turns off the native dialog so a proxy model can rewrite the size, type and date
 * columns in Chinese. It then sizes the window and columns, runs the dialog modally and returns
 * the first selected path, or an empty string.
 */
#include "platform/ui/FileDialogs.h"

#include "db/Utilities.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QStringList>
#include <QTreeView>

namespace {

// The column order of QFileSystemModel: name, size, type, date modified.
enum FileListColumn { NameColumn = 0, SizeColumn = 1, TypeColumn = 2, DateColumn = 3 };

// The dialog's file list with its sizes, kinds and dates written as the
// program writes them, in Chinese, whatever the system's locale.
class ChineseFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Any role other than display text, the name column, and a source that is not a
        // file-system model all fall through unchanged.
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == NameColumn)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo file = files->fileInfo(mapToSource(index));
        switch (index.column()) {
        case SizeColumn:
            // Folders get an empty size cell; files show the size text that Utilities builds from
            // the byte count.
            return file.isDir() ? QString() : Utilities::sizeTextOfBytes(file.size());
        case TypeColumn:
            return kind(file);
        case DateColumn:
            return file.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        default:
            return QIdentityProxyModel::data(index, role);
        }
    }

private:
    static QString kind(const QFileInfo& file)
    {
        if (file.isDir())
            return QStringLiteral("文件夹");
        const QString suffix = file.suffix();
        // For example, report.pdf shows as "PDF 文件", and a file without a suffix shows as plain
        // "文件".
        return suffix.isEmpty() ? QStringLiteral("文件") : suffix.toUpper() + QStringLiteral(" 文件");
    }
};

QString run(QFileDialog& dialog)
{
    // The proxy model only takes effect in the non-native dialog, so the native one is switched
    // off first.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new ChineseFileList(&dialog));
    dialog.resize(760, 460);
    // treeView is the detail view inside Qt's widget dialog; if it is not found, the default
    // column widths stay.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        details->header()->resizeSection(NameColumn, 300);
        details->header()->resizeSection(DateColumn, 130);
    }
    // Cancelling and an empty selection both return an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString chooseFile(QFileDialog::AcceptMode mode, const QString& title, const QString& start, const QString& filters)
{
    QFileDialog dialog(QApplication::activeWindow(), title, start, filters);
    dialog.setAcceptMode(mode);
    // Opening accepts only an existing file; saving accepts any name, including a new one.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    return run(dialog);
}

}

QString DialogFileChooser::openFile(const QString& title, const QString& filter, const QString& startFolder)
{
    return chooseFile(QFileDialog::AcceptOpen, title, startFolder, qtFileFilter(filter));
}

QString DialogFileChooser::saveFile(const QString& title, const QString& filter, const QString& startPath)
{
    return chooseFile(QFileDialog::AcceptSave, title, startPath, qtFileFilter(filter));
}

QString DialogFileChooser::saveFileOfType(const QString& title, const QString& filter, const QString& startPath,
                                          int* chosenLine)
{
    const QString filters = qtFileFilter(filter);
    QFileDialog dialog(QApplication::activeWindow(), title, startPath, filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString path = run(dialog);
    *chosenLine = int(filters.split(QStringLiteral(";;")).indexOf(dialog.selectedNameFilter()));
    return path;
}

QString DialogFileChooser::pickFolder(const QString& title, const QString& startFolder)
{
    QFileDialog dialog(QApplication::activeWindow(), title, startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    // Only folders are listed, so the returned path names a folder.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return run(dialog);
}

QString DialogFileChooser::pickPicture(const QString& title, const QString& startFolder)
{
    // A fixed filter that offers the picture types first, with all files as the fallback.
    return chooseFile(QFileDialog::AcceptOpen, title, startFolder,
                      QStringLiteral("图片文件 (*.bmp *.jpg *.jpeg *.gif);;所有文件 (*)"));
}
