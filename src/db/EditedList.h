#pragma once

#include "db/Record.h"

#include <QString>
#include <QVariant>

#include <functional>

// The list an editor works on: the rows of the window that opened it. The
// editor reads its current row, moves through it with its navigator and, after
// saving, opens it again standing on the saved row.
class EditedList {
public:
    enum class Step { First, Prior, Next, Last };

    virtual ~EditedList() = default;
    virtual bool isEmpty() const = 0;
    virtual int count() const = 0;
    // The current row's values (nulls when there is none).
    virtual Record current(const RecordTable& table) const = 0;
    virtual void move(Step step) = 0;
    // Runs the list's statement again and stands on the row whose column
    // holds the value; then calls done (at once, or when the rows are in).
    virtual void reopenAt(const QString& column, const QVariant& value, std::function<void()> done) = 0;
};

// What saving a record came to. The editor shows the message, moves the
// focus to the refused column, or opens its list again on the saved row.
struct SaveOutcome {
    enum class Result { Saved, Refused, Failed, Abandoned };

    Result result = Result::Abandoned;
    QString message;      // the refusal or failure, as the operator reads it
    QString column;       // where the operator continues after a refusal (may be empty)
    QVariant key;         // the saved row's value in the editor's locating column
    int messageKind = 0;  // ShowMess kind of the message

    static SaveOutcome saved(QVariant key) { return {Result::Saved, {}, {}, std::move(key), 0}; }
    // Refused by a check; kind 0 unless the check says otherwise.
    static SaveOutcome refused(QString message, QString column, int kind = 0)
    {
        return {Result::Refused, std::move(message), std::move(column), {}, kind};
    }
    // Nothing was written; the input stays.
    static SaveOutcome failed(QString message) { return {Result::Failed, std::move(message), {}, {}, 3}; }
    // The operator chose to go back to a column (a question answered so); no message.
    static SaveOutcome backTo(QString column) { return {Result::Abandoned, {}, std::move(column), {}, 0}; }
};
