#pragma once

#include "reports/engine/ReportModel.h"

#include <QTreeWidget>

class ReportSources;

// The designer's tree of what a text can show: the data sources with their
// fields, the report's variables by category and the system values. An
// entry is dragged onto the page as its expression ("[frxDM.F_code]").
class DataTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit DataTree(QWidget* parent = nullptr);
    void fill(const ReportSources& sources, const QVector<VariableCategory>& variables);
    // The expression an entry stands for; empty for a heading.
    static QString expressionOf(const QTreeWidgetItem* item);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};
