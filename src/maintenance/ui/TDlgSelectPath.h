#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QTreeView;

// Choosing a folder: the machine's "drives" (its mount points, "/" first),
// the folders of the chosen drive, and the path of the chosen folder.
class TDlgSelectPath : public QDialog {
    Q_OBJECT
public:
    // Opens on the drive that holds the path and, when that folder exists, on the folder.
    explicit TDlgSelectPath(const QString& initialPath, QWidget* parent = nullptr);

    // "确定": the chosen folder's full path, trimmed; "取消": the initial path.
    static QString choose(const QString& initialPath, QWidget* parent);
    QString chosenPath() const;

    QComboBox* driveBox() const { return m_drives; }
    QTreeView* folderTree() const { return m_tree; }
    QLineEdit* pathLine() const { return m_path; }

private:
    void showDrive(const QString& mountPoint);
    void showFolder(const QString& folder);
    void folderChosen();

    QString m_initialPath;
    QComboBox* m_drives;
    QFileSystemModel* m_model;
    QTreeView* m_tree;
    QLineEdit* m_path;
};
