#pragma once

#include "db/EditedList.h"
#include "db/Record.h"

#include <QString>
#include <QStringList>

#include <optional>

class TdmData;

// What the operator editor asks to save.
struct OperatorSaveRequest {
    Record values;          // an OperList record as the editor holds it (F_ID of the edited row when modifying)
    bool modifying = false;
    // The two password boxes as typed. In modify mode both left empty keep the
    // present password; a typed pair replaces it.
    QString password;
    QString confirmation;
    bool emptyPassword = false; // "密码设为空": the password becomes empty, whatever the boxes hold
    QStringList rights;         // the ticked rights' names, in the editor's order
};

namespace Operators {

// The administrator's row: named "admin" in any case, blanks around it aside.
bool isAdministrator(const QString& name);
// The operator window's list: enabled operators only, or every operator.
QString listStatement(bool withDisabled);
// The restriction choice of a mode (0, 1, 2) as the windows name it.
QString restrictionCaption(int mode);

}

// The rules of the operators and their rights: the editor's checks in their
// order, then the operator row and its rights rows written in one
// transaction with the audit entry; the deletion of an operator with its
// rights. A rename or a deletion leaves no rights rows under the old name,
// so a later operator of that name starts with none.
class OperatorService {
public:
    explicit OperatorService(TdmData& data);

    // The rights the editor offers, in the order of their rows.
    QStringList offeredRights();
    // The rights held by the named operator.
    QStringList grantedRights(const QString& name);

    // A saved outcome carries the operator's name; a refusal names the column
    // to go back to ("confirmation" for the second password box).
    SaveOutcome save(const OperatorSaveRequest& request);
    // Deletes the operator of that key and its rights rows; the administrator
    // is refused (kind 3).
    SaveOutcome remove(qint64 id);

    static inline const QString kConfirmation = QStringLiteral("confirmation");

private:
    std::optional<SaveOutcome> refusal(const OperatorSaveRequest& request, const Record& values);
    SaveOutcome write(const OperatorSaveRequest& request, const Record& values);
    QString password(const OperatorSaveRequest& request) const;

    TdmData& m_data;
};
