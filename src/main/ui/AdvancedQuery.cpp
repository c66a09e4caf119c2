/*
 * Runs a new archive query dialog and returns what its Ask gives.
 */
#include "main/ui/AdvancedQuery.h"

#include "archive/ui/TDlgDangAnCx.h"

QString DialogAdvancedQuery::ask(TdmData& data, QWidget* parent)
{
    TDlgDangAnCx dialog(data, parent);
    return dialog.Ask();
}
