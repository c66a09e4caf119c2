#pragma once

#include <QFont>
#include <QString>

class QApplication;

// How the program looks and speaks, the same in every window.
namespace ProgramLook {

// The one font family of the program, so that Latin letters and Chinese
// characters match: 宋体 where it is installed, else Noto Sans CJK SC.
QString fontFamily();
// That family at a size in pixels.
QFont font(int pixelSize);

// Sets the program's font and loads Qt's own texts (the buttons of message
// boxes, the file dialog) in Simplified Chinese.
void apply(QApplication& application);

}
