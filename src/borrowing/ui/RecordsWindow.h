#pragma once

#include "borrowing/RecordLists.h"
#include "platform/ui/ListWindow.h"
#include "platform/ui/RecordEditor.h"

class DateBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// A window listing detail records of all archives (borrowings or
// attachments) with their archive's columns: the query strip with the query
// type and its content and the entry dates, the value list, the list's
// commands; its editor works on the list. The window opens on this month's
// entries.
class RecordsWindow : public ListWindow {
    Q_OBJECT
public:
    QComboBox* queryTypeBox() const { return m_queryType; }
    QLineEdit* contentBox() const { return m_content; }
    DateBox* fromBox() const { return m_from; }
    DateBox* toBox() const { return m_to; }

protected:
    struct Texts {
        QString objectName;
        QString caption;
        QString exportSheet;
        QString layoutName;
        QString templateName;
        QString (*deleteQuestion)(const QString& entryDate);
    };
    RecordsWindow(TdmData& data, const RecordListKind& kind, Texts texts, QWidget* parent);

    // The editor of the window's records on its list, in that mode.
    virtual void openEditor(RecordEditor::Mode mode) = 0;

    BoundStatement listStatement() const override;
    void firstShown() override;
    void newRecord() override;
    void modifyRecord() override;
    void deleteRecord() override;
    void printList() override;
    void setUpReport() override;

private:
    void buildQueryStrip();
    void queryTypeChosen();

    const RecordListKind& m_kind;
    Texts m_texts;
    QComboBox* m_queryType = nullptr;
    QLineEdit* m_content = nullptr;
    DateBox* m_from = nullptr;
    DateBox* m_to = nullptr;
    QPushButton* m_query = nullptr;
};
