#pragma once

#include "platform/Messages.h"

// The program's message boxes: kind 1 asks with "是(&Y)" and "否(&N)" (Esc and
// the close box count as No), kinds 0, 2 and 3 inform, warn and report a failure.
class BoxMessageResponder : public MessageResponder {
public:
    int show(const QString& text, int kind) override;
};
