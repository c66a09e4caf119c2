/*
 * Lets the operator pick a folder. A combo box of mount points sets the root of a folder tree over
 * the file system, and the read-only line shows the path of the current folder, or the mount point
 * itself when no folder is current. The constructor opens on the mount point that holds the
 * initial path and selects that folder when it exists. choose runs the dialog modally and returns
 * the line's trimmed text when accepted, otherwise the initial path.
 */
#include "maintenance/ui/TDlgSelectPath.h"

#include "maintenance/MountPoints.h"
#include "platform/ui/DialogButtons.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

TDlgSelectPath::TDlgSelectPath(const QString& initialPath, QWidget* parent)
    : QDialog(parent),
      m_initialPath(initialPath),
      m_drives(new QComboBox(this)),
      m_model(new QFileSystemModel(this)),
      m_tree(new QTreeView(this)),
      m_path(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("选择文件路径"));
    resize(420, 460);
    m_drives->setObjectName(QStringLiteral("cbDrive"));
    m_tree->setObjectName(QStringLiteral("tvFolders"));
    m_path->setObjectName(QStringLiteral("edtPath"));
    m_path->setReadOnly(true);

    // Only folders and drives are listed, without the "." and ".." entries.
    m_model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QStringLiteral("/"));
    m_tree->setModel(m_model);
    // Every column after the name (size, type, date) is hidden so the tree shows names only.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();

    m_drives->addItems(MountPoints::list());

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("驱动器:"), m_drives);
    const DialogButtons buttons = makeDialogButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_tree, 1);
    auto* pathRow = new QFormLayout;
    pathRow->addRow(QStringLiteral("路径名："), m_path);
    layout->addLayout(pathRow);
    layout->addLayout(buttons.row);

    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_drives, &QComboBox::currentTextChanged, this, &TDlgSelectPath::showDrive);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &TDlgSelectPath::folderChosen);

    const QString start = initialPath.trimmed();
    // An empty initial path falls back to the root folder, so a mount point is always looked up.
    const QString drive = MountPoints::holding(start.isEmpty() ? QDir::rootPath() : start, MountPoints::list());
    m_drives->setCurrentText(drive);
    // Called directly as well, because setCurrentText emits currentTextChanged only when the text
    // differs from the current one.
    showDrive(drive);
    if (!start.isEmpty() && QFileInfo(start).isDir())
        showFolder(QFileInfo(start).absoluteFilePath());
}

QString TDlgSelectPath::choose(const QString& initialPath, QWidget* parent)
{
    TDlgSelectPath dialog(initialPath, parent);
    dialog.exec();
    return dialog.chosenPath();
}

QString TDlgSelectPath::chosenPath() const
{
    // A cancelled or closed dialog hands back the initial path as it was passed, untrimmed.
    return result() == QDialog::Accepted ? m_path->text().trimmed() : m_initialPath;
}

void TDlgSelectPath::showDrive(const QString& mountPoint)
{
    m_tree->setRootIndex(m_model->index(mountPoint));
    // Clearing the current folder leaves the path line on the mount point itself.
    m_tree->setCurrentIndex(QModelIndex());
    m_path->setText(mountPoint);
}

void TDlgSelectPath::showFolder(const QString& folder)
{
    const QModelIndex index = m_model->index(folder);
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    m_path->setText(folder);
}

void TDlgSelectPath::folderChosen()
{
    const QModelIndex current = m_tree->currentIndex();
    // An invalid index, such as after showDrive cleared it, leaves the path line as it is.
    if (current.isValid())
        m_path->setText(m_model->filePath(current));
}
