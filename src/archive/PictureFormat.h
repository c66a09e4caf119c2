#pragma once

#include <QByteArray>
#include <QString>

// How a scanned picture is stored: its extension (F_FileExt, with its dot)
// tells how the bytes in F_HTimage are decoded.
namespace PictureFormat {

enum class Kind { Bitmap, Jpeg, Gif, Png, Tiff };

// By the extension of a name or an extension, in lower case: ".jpg" and
// ".jpeg" JPEG, ".gif" GIF, ".png" PNG, ".tif" and ".tiff" TIFF, anything
// else a Windows bitmap.
Kind ofName(const QString& nameOrExtension);
// The name of the format for the image readers and writers ("jpeg", "bmp", ...).
QByteArray codecName(Kind kind);
// The pictures that are stored in their own format: ".bmp", ".jpg", ".jpeg",
// ".png", ".tif" and ".tiff" (in any case).
bool isStoredType(const QString& nameOrExtension);

// The filter of the dialogs that choose a picture to store or to show:
// BMP and JPEG first, then PNG and TIFF.
QString openFilter();
// The filter of the export: one line each for JPEG, BMP and GIF.
QString exportFilter();
// The kind and extension of an export filter line (0 JPEG ".jpg", 1 BMP ".bmp", 2 GIF ".gif").
Kind exportKind(int filterLine);
QString exportExtension(int filterLine);
// The export line that fits a chosen name's extension (JPEG for anything unknown).
int exportLineOf(const QString& path);

// Whether the bytes hold a whole picture of the kind: a JPEG stream must
// reach its end marker, a bitmap must hold every row its header declares.
// The decoders of the other kinds refuse a cut stream themselves. Empty
// bytes are never a picture.
bool isComplete(const QByteArray& bytes, Kind kind);

}
