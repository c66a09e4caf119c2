#pragma once

#include "archive/ArchivePicker.h"

#include <QGroupBox>

class QLineEdit;
class QToolButton;
class TdmData;

// "  档案信息  " of the records windows' editors: the archive code with the
// pick button, which opens the archive picker, and the chosen archive's
// columns in read-only aqua boxes. The group key is the archive a record is
// saved under; -1 while none is chosen.
class PickedArchiveGroup : public QGroupBox {
    Q_OBJECT
public:
    PickedArchiveGroup(TdmData& data, QWidget* parent);

    void show(const PickedArchive& archive);
    void clear();
    // The picker; on a choice the boxes show the chosen archive.
    void pick();

    qint64 groupKey() const { return m_groupKey; }
    QLineEdit* codeBox() const { return m_code; }
    QLineEdit* nameBox() const { return m_name; }
    QToolButton* pickButton() const { return m_pick; }

private:
    QLineEdit* box(const char* name, bool inTabOrder = false);

    TdmData& m_data;
    qint64 m_groupKey = -1;
    QLineEdit* m_code;
    QToolButton* m_pick;
    QLineEdit* m_classification;
    QLineEdit* m_name;
    QLineEdit* m_filingDate;
    QLineEdit* m_copies;
    QLineEdit* m_lent;
    QLineEdit* m_securityLevel;
    QLineEdit* m_storagePlace;
    QLineEdit* m_department;
    QLineEdit* m_filedBy;
};
