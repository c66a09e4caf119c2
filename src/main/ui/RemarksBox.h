#pragma once

#include <QPlainTextEdit>

class DetailQueries;

// The remarks box beside the borrowing and reminder grids: it shows F_memo1
// of the current row, and what the operator types into it is written to
// that row, whenever another row becomes current or the rows are opened
// again, and when the panes ask for it (another archive, another page, the
// window closing).
class RemarksBox : public QPlainTextEdit {
    Q_OBJECT
public:
    RemarksBox(int kind, DetailQueries& queries, QWidget* parent = nullptr);

    // Writes the typed text to the row it was typed for, if anything was typed.
    void writePending();
    // Typing is allowed only while the rows may be modified.
    void setModifiable(bool modifiable);

private:
    void showCurrentRow();
    // The rows were opened again, maybe by a statement still running: what
    // was typed is written once it has finished.
    void writePendingLater();
    void write(qint64 rowId, const QString& text);

    int m_kind;
    DetailQueries& m_queries;
    qint64 m_rowId = 0;
    bool m_modifiable = true;
};
