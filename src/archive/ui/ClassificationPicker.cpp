/*
 * Hands the choice of a classification path to TFrmTreeCodeMan::pick, passing the parent and the
 * current path.
 */
#include "archive/ui/ClassificationPicker.h"

#include "admin/ui/TFrmTreeCodeMan.h"

QString TreeClassificationPicker::pick(const QString& currentPath, QWidget* parent)
{
    return TFrmTreeCodeMan::pick(parent, currentPath);
}
