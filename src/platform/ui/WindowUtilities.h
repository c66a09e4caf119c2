#pragma once

#include <QString>

class QLineEdit;
class QPainter;
class QWidget;

// Helpers on windows and their controls.
namespace Utilities {

// A one-pixel frame with a light and a dark side; style 1 raised, others sunken.
void drawFrame(QPainter& painter, int left, int top, int style, int height, int width);

// Marks every text-entry control of the window with the chosen input method
// (controls marked for Chinese input, property "chineseInput"), or with none.
void applyInputMethod(QWidget* window, const QString& inputMethodName);

// A password box: every character shows as "*".
void maskAsPassword(QLineEdit* box);

// Enables or disables the window's tbFirst, tbPrior, tbNext, tbLast, tbPrint, tbSet and tbExpert.
void enableStandardButtons(QWidget* window, bool enabled);

}
