#pragma once

#include "db/EditedList.h"
#include "db/Record.h"
#include "platform/ui/FieldBindings.h"

#include <QDialog>
#include <QHash>

#include <memory>

class QCheckBox;
class QKeyEvent;
class QPushButton;
class QWidget;

// What every record editor of the program shares: the add, modify and copy
// modes with their captions, the first/prior/next/last navigator over the list
// being edited (modify mode), "连续新增" (add and copy modes), Enter moving to
// the next control outside memo boxes, Ctrl+S pressing "确定" and Esc
// "取消", and the save: the concrete editor's service writes the record in one
// transaction; a refusal is shown and the focus goes to its column; a failure
// is shown and the input stays; a saved record opens the list again on its row,
// and continuous adding starts the next record.
//
// A concrete editor builds its controls, binds them to their columns
// (fields()), places bottomBar(), and supplies the hooks below.
class RecordEditor : public QDialog {
    Q_OBJECT
public:
    enum Mode { Add = 0, Modify = 1, Copy = 2 };

    // Prepares the controls for the mode, shows the editor modally and returns when it closes.
    int open(Mode mode);
    // The preparation alone (open() without showing).
    void prepare(Mode mode);
    Mode mode() const { return m_mode; }
    bool isModifying() const { return m_mode == Modify; }

protected:
    RecordEditor(const RecordTable& table, std::unique_ptr<EditedList> list, QWidget* parent);

    // ---- supplied by the concrete editor ----
    virtual QString caption(Mode mode) const = 0;
    // The values of a new record.
    virtual Record blankRecord() const = 0;
    // Writes the record (modifying the list's current row, or a new one) and
    // says what came of it; a saved outcome carries the key of locateColumn().
    virtual SaveOutcome saveRecord(const Record& values) = 0;
    // The column by which the list finds the saved row again.
    virtual QString locateColumn() const { return QStringLiteral("F_ID"); }
    // After a record was shown for a mode, also after each navigator step and
    // for each further record of a continuous add (continuing).
    virtual void recordShown(Mode, bool /*continuing*/) {}
    // After the saved row was found in the list again.
    virtual void listReopened() {}

    // ---- offered to the concrete editor ----
    FieldBindings& fields() { return m_fields; }
    EditedList& list() { return *m_list; }
    const RecordTable& table() const { return m_table; }
    // "连续新增", the navigator and "确定"/"取消", for the editor to place.
    QWidget* bottomBar() const { return m_bottomBar; }
    QCheckBox* continuousBox() const { return m_continuous; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The values the controls hold, over the record shown last.
    Record values() const;
    void showValues(const Record& record);
    // Moves the focus to a column's control, showing the page it lies on.
    void focusColumn(const QString& column);
    // A control without a column (a second password box) that a refusal can
    // send the operator back to by this name.
    void nameControl(const QString& name, QWidget* control) { m_namedControls.insert(name, control); }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildBottomBar();
    void showMode(Mode mode, bool continuing);
    void save();
    void step(EditedList::Step step);
    bool handleKey(const QKeyEvent* key);

    const RecordTable& m_table;
    std::unique_ptr<EditedList> m_list;
    FieldBindings m_fields;
    QHash<QString, QWidget*> m_namedControls;
    Record m_shown;
    Mode m_mode = Add;
    QCheckBox* m_continuous = nullptr;
    QWidget* m_navigator = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_bottomBar = nullptr;
};
