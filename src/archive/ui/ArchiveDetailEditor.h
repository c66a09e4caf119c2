#pragma once

#include "archive/ArchiveKey.h"
#include "platform/ui/RecordEditor.h"

#include <QHash>

class DateBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class Query;
class TdmData;

// What the editors of an archive's own records (borrowings, attachments,
// reminders) share: the lines describing the archive in a read-only box at
// the left, the fields at the right, the skeleton's bottom bar below; the
// list they work on is the main window's pane of that kind, and a new
// record belongs to the archive given.
class ArchiveDetailEditor : public RecordEditor {
    Q_OBJECT
public:
    // The box at the left, which the main window fills with the archive's lines.
    QPlainTextEdit* summaryBox() const { return m_summary; }

protected:
    ArchiveDetailEditor(const RecordTable& table, TdmData& data, Query& list, const ArchiveKey& archive, QWidget* parent);
    // On another list (the records windows'), without an archive of its own.
    ArchiveDetailEditor(const RecordTable& table, TdmData& data, std::unique_ptr<EditedList> list, QWidget* parent);

    TdmData& data() { return m_data; }
    const ArchiveKey& archive() const { return m_archive; }

    // A labelled row of the fields; a control that spans the rest of the row.
    void addField(const QString& label, QWidget* control, int stretch = 0);
    void addField(const QString& label, QLayout* controls);
    // An editable drop-down whose entries come from a coded list (t_code of
    // that type), filled afresh each time it receives the focus.
    QComboBox* codedList(const char* name, const char* type);
    QLineEdit* textBox(const char* name);
    QPlainTextEdit* memoBox(const char* name);
    DateBox* dateBox(const char* name, bool withTick);
    // An editable drop-down without a list: free text.
    QComboBox* freeTextBox(const char* name);
    // A read-only aqua box outside the tab order.
    QLineEdit* shownBox(const char* name);
    // Puts the summary, the fields and the bottom bar in place.
    void finishLayout();
    // Without the summary: a group above (the archive's boxes), the fields
    // in a group of that title, the bottom bar.
    void finishLayout(QWidget* above, const QString& fieldsTitle);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TdmData& m_data;
    ArchiveKey m_archive;
    QPlainTextEdit* m_summary;
    QWidget* m_fields;
    QGridLayout* m_grid;
    QHash<QComboBox*, QString> m_codedLists;
};
