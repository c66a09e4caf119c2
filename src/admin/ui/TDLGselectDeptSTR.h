#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class TdmData;

// "部门选择": the departments in two columns of check boxes, ticked from the
// list given ('A','B'); OK gives the list of the ticked ones.
class TDLGselectDeptSTR : public QDialog {
    Q_OBJECT
public:
    TDLGselectDeptSTR(const QStringList& departments, const QString& list, QWidget* parent = nullptr);

    // The list chosen; the given list when cancelled, or when there are no
    // departments to choose from ("没有部门选择！", kind 0).
    static QString select(TdmData& data, const QString& list, const QString& caption, QWidget* parent);

    // The list of the ticked departments.
    QString chosenList() const;
    const QList<QCheckBox*>& boxes() const { return m_boxes; }

private:
    QList<QCheckBox*> m_boxes;
};
