#pragma once

#include "platform/FileChooser.h"

// The file and folder choices as the program's own file dialogs, in Chinese
// whatever the system's locale.
class DialogFileChooser : public FileChooser {
public:
    QString openFile(const QString& title, const QString& filter, const QString& startFolder) override;
    QString saveFile(const QString& title, const QString& filter, const QString& startPath) override;
    QString saveFileOfType(const QString& title, const QString& filter, const QString& startPath, int* chosenLine) override;
    QString pickFolder(const QString& title, const QString& startFolder) override;
    QString pickPicture(const QString& title, const QString& startFolder) override;
};
