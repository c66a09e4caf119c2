#pragma once

#include <QString>

class Connection;

// The copies of stored attachments that are opened for viewing: each
// attachment has a folder of its own under the program's "temp" folder,
// named by its F_ID, so two attachments of one name never share a copy.
// A copy is written again whenever the stored content differs from it.
class AttachmentCopies {
public:
    struct Outcome {
        QString path;    // the copy, when there is one
        QString message; // why there is none
        int messageKind = 0;
        bool ok() const { return message.isEmpty(); }
    };

    // temp/<id>/<the file name part of name>; an empty name gives the copy the id as its name.
    static QString copyPath(qint64 id, const QString& name);

    // Reads the attachment's stored content (only now) and makes sure the
    // copy holds it: the folders are made when missing, and the copy is
    // written unless an equal one lies there.
    static Outcome extract(Connection& connection, qint64 id, const QString& name);
};
