#pragma once

#include "platform/Seam.h"

#include <QString>

// File and folder choice. Filters are written as the windows give them,
// "描述|*.EXT|描述|*.*" pairs separated by '|'. An empty result means cancelled.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual QString openFile(const QString& title, const QString& filter, const QString& startFolder) = 0;
    virtual QString saveFile(const QString& title, const QString& filter, const QString& startPath) = 0;
    // A save dialog that also says which line of its filter was chosen
    // (from 0); -1 when the chooser cannot tell.
    virtual QString saveFileOfType(const QString& title, const QString& filter, const QString& startPath, int* chosenLine)
    {
        *chosenLine = -1;
        return saveFile(title, filter, startPath);
    }
    virtual QString pickFolder(const QString& title, const QString& startFolder) = 0;
    virtual QString pickPicture(const QString& title, const QString& startFolder) = 0;
};

// Where no dialog can be shown: every choice is cancelled, and said so in the
// log. The program installs its file dialogs at start.
class NoFileChooser : public FileChooser {
public:
    QString openFile(const QString& title, const QString& filter, const QString& startFolder) override;
    QString saveFile(const QString& title, const QString& filter, const QString& startPath) override;
    QString pickFolder(const QString& title, const QString& startFolder) override;
    QString pickPicture(const QString& title, const QString& startFolder) override;
};

using FileChooserSeam = Seam<FileChooser, NoFileChooser>;

// "Access数据库|*.MDB" -> "Access数据库 (*.MDB)" in Qt's own filter form.
QString qtFileFilter(const QString& pipeFilter);
