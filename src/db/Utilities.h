#pragma once

#include <QString>


// Helpers shared by the data windows and editors: size texts and picture kinds.
namespace Utilities {

// The size of a file as the lists show it: "3.00 MB", "1,024 KB", "5 KB".
// Sizes below 1024 bytes are shown in bytes: "437 B".
QString sizeText(const QString& filePath);
QString sizeTextOfBytes(qint64 bytes);

// The extension of a file's name with its dot, as written (".JPG"); empty
// when the name has none.
QString extensionOf(const QString& path);
// The file's name without its folder, up to its first "."; empty when the
// name has no ".".
QString nameBeforeFirstDot(const QString& path);

bool isJpegName(const QString& fileName);
// By extension: ".bmp" 1, ".jpg"/".jpeg" 2, ".gif" 3, anything else 0.
int pictureKind(const QString& fileName);

}
