/*
 * Prepares a department combo box by the current session's restriction mode. Mode 1 fixes the box
 * to the operator's own department through the anonymous helper. Mode 2 and every other mode fill
 * the box with distinct non-empty department names from t_code through DataWidgets::fillList.
 */
#include "archive/ui/DepartmentChoice.h"
#include "db/ui/DataWidgets.h"

#include "admin/Session.h"
#include "db/DataModule.h"
#include "db/SqlText.h"

#include <QComboBox>

namespace {

void fixToOwnDepartment(QComboBox* box, const QString& department)
{
    // The text is set before the box is disabled, so the fixed box still shows the operator's
    // department.
    box->setEditText(department);
    box->setEnabled(false);
    const QColor aqua(0, 255, 255);
    QPalette palette = box->palette();
    // The Disabled group is painted too because the box is disabled just above; without it the
    // disabled palette would hide the aqua.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, aqua);
        palette.setColor(group, QPalette::Button, aqua);
        palette.setColor(group, QPalette::Text, Qt::black);
        palette.setColor(group, QPalette::ButtonText, Qt::black);
    }
    box->setPalette(palette);
    box->setFocusPolicy(Qt::NoFocus);
}

}

void prepareDepartmentChoice(TdmData& data, QComboBox* box)
{
    const Session& session = Session::current();
    switch (session.restrictionMode) {
    case 1:
        fixToOwnDepartment(box, session.department);
        break;
    case 2:
        // Only names in the session's department list are offered; SqlText::quotedList builds the
        // items of the in-list.
        DataWidgets::fillList(data, QStringLiteral("select distinct F_name from t_code where (F_name <> '') and (F_type = 'gddept')and (F_name in (")
                          + SqlText::quotedList(session.departmentList) + QStringLiteral(")) "),
                      box);
        break;
    // Any mode other than 1 or 2 offers every non-empty department name.
    default:
        DataWidgets::fillList(data, QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = 'gddept' "), box);
        break;
    }
}
