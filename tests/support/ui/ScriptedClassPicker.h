#pragma once

#include "archive/ui/ClassificationPicker.h"

#include <QStringList>

#include <deque>

// Answers classification picks from a script (the given text when empty) and
// records the texts it was given.
class ScriptedClassPicker : public ClassificationPicker {
public:
    QString pick(const QString& currentPath, QWidget*) override
    {
        given << currentPath;
        if (answers.empty())
            return currentPath;
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QStringList given;
    std::deque<QString> answers;
};
