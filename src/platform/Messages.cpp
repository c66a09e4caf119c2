/*
 * Routes every message through the installed responder; for a question, any answer but MessYes
 * becomes MessNo.
 */
#include "platform/Messages.h"

#include <QDebug>

int LoggedMessageResponder::show(const QString& text, int kind)
{
    qWarning().noquote() << "message (kind" << kind << "):" << text;
    return MessNo;
}

int ShowMess(const QString& text, int kind)
{
    const int answer = MessageSeam::get().show(text, kind);
    if (kind == MessQuestion)
        return answer == MessYes ? MessYes : MessNo;
    return answer;
}
