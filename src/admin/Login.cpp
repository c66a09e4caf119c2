/*
 * Checks an operator's name and password against OperList. On success it fills the shared Session
 * from the database and the ini settings, then lets the host apply rights. LoginAttempts drives
 * the dialog: each submit trims the name and shows the message of a refusal. It counts wrong
 * passwords until kTries of them give up, and logs the failure by login mode.
 */
#include "admin/Login.h"

#include "admin/AdminTexts.h"
#include "admin/Rights.h"
#include "admin/Session.h"
#include "admin/SessionHost.h"
#include "app/IniSettings.h"
#include "db/DataModule.h"
#include "db/Query.h"
#include "platform/Messages.h"
#include "platform/Passwords.h"

namespace {

Params byName(const QString& name)
{
    return {{QStringLiteral("name"), name}};
}

void readDepartment(Session& session, const QString& name)
{
    Query row(dmData->connection());
    const bool found = dmData->open(QStringLiteral("select F_dept,F_deptQX,F_deptFlag from OperList where F_name = :name "), row, byName(name))
        && row.recordCount() > 0;
    // A failed statement and a missing row both clear the department fields and set restriction
    // mode 0.
    session.department = found ? row.text(0, 0) : QString();
    session.departmentList = found ? row.text(0, 1) : QString();
    session.restrictionMode = found ? static_cast<int>(row.intValue(0, 2)) : 0;
}

// The n-th row in F_ID order is system value n; values without a row keep
// what they held, rows past the last value are not read.
void readSystemValues(Session& session)
{
    Query rows(dmData->connection());
    if (!dmData->open(QStringLiteral("select * from KeyValue order by F_ID"), rows))
        return;
    const int valueColumn = rows.fieldIndex(QStringLiteral("F_Value"));
    // Bounded by both sides: five KeyValue rows and three session slots fill three values.
    const int count = qMin(rows.recordCount(), static_cast<int>(session.systemValues.size()));
    for (int n = 0; n < count; ++n)
        session.systemValues[n] = rows.text(n, valueColumn);
}

}

Credentials checkCredentials(const QString& name, const QString& password)
{
    // The checks stop at the first failure, so a disabled operator's password is never compared.
    if (name.isEmpty())
        return Credentials::NoName;
    // An F_ID of zero or less counts as no such operator.
    if (dmData->integerValue(QStringLiteral("select F_ID from OperList where F_name = :name "), byName(name)) <= 0)
        return Credentials::UnknownOperator;
    // Any nonzero F_Flag marks the operator as disabled.
    if (dmData->integerValue(QStringLiteral("select F_Flag from OperList where F_name = :name "), byName(name)) != 0)
        return Credentials::DisabledOperator;
    const QString stored = dmData->textValue(QStringLiteral("select f_PassWord from OperList Where F_Name = :name "), byName(name));
    return CheckPass(password, stored) ? Credentials::Correct : Credentials::WrongPassword;
}

void startSession(const QString& name, SessionHost& host)
{
    Session& session = Session::current();
    session.operatorName = name;
    dmData->settings().writeString(QStringLiteral("Config"), QStringLiteral("CurOperName"), name);
    session.companyName = dmData->textValue(QStringLiteral("select f_code from SysInfo"));
    readDepartment(session, name);
    readSystemValues(session);
    session.autoArchiveCode = dmData->settings().readBool(QStringLiteral("sys"), QStringLiteral("bZDDAcode"));
    session.inputMethod = dmData->settings().readString(QStringLiteral("Config"), QStringLiteral("CurImeName"));
    // approvalFlag starts false for every session.
    session.approvalFlag = false;
    // Called last, once every session field holds the new operator's values, and rights are
    // applied before the host hears that the session started.
    host.applyRights();
    host.sessionStarted();
}

LoginAttempts::Outcome LoginAttempts::submit(const QString& typedName, const QString& password)
{
    // Blanks around the typed name are dropped for every lookup and for the stored session name.
    const QString name = typedName.trimmed();
    switch (checkCredentials(name, password)) {
    case Credentials::NoName:
        ShowMess(AdminTexts::kChooseUser, MessNotice);
        return Outcome::RetryName;
    case Credentials::UnknownOperator:
        ShowMess(AdminTexts::kNoSuchOperator, MessNotice);
        return Outcome::RetryName;
    case Credentials::DisabledOperator:
        ShowMess(AdminTexts::kOperatorDisabled, MessNotice);
        return Outcome::RetryName;
    case Credentials::WrongPassword:
        return refusePassword();
    case Credentials::Correct:
        break;
    }
    startSession(name, m_host);
    return Outcome::LoggedIn;
}

LoginAttempts::Outcome LoginAttempts::refusePassword()
{
    // Pre-increment makes the kTries-th wrong password the last: with a limit of 3, the first and
    // second retry and the third gives up.
    if (++m_failures < kTries) {
        ShowMess(AdminTexts::kWrongPassword, MessNotice);
        return Outcome::RetryPassword;
    }
    // The log line and the message differ between a first login and any other mode.
    const bool firstLogin = m_mode == LoginMode::FirstLogin;
    dmData->writeLog(firstLogin ? AdminTexts::kLogLoginFailed : AdminTexts::kLogChangeFailed);
    ShowMess(firstLogin ? AdminTexts::kIllegalOperator : AdminTexts::kChangeFailed, MessFailure);
    return Outcome::GivenUp;
}
