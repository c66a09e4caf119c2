#pragma once

#include "reports/engine/ReportModel.h"

#include <QObject>
#include <QUndoStack>
#include <QVariant>

#include <functional>

// The template being designed: every edit goes through here as one step
// that can be undone and redone, and saving writes the template file the
// engine reads. The designer window and the maker of the default templates
// both edit reports through it.
class ReportDocument : public QObject {
    Q_OBJECT
public:
    explicit ReportDocument(QObject* parent = nullptr);

    const ReportTemplate& report() const { return m_report; }
    QUndoStack& undoStack() { return m_undo; }

    // A new report: A4 portrait with 10 mm margins, no bands.
    void newReport();
    // Replaces the report without an undo step (opening a file).
    void reset(const ReportTemplate& report, const QString& path);
    bool open(const QString& path, QString* reason);
    bool save(QString* reason) { return saveAs(m_path, reason); }
    bool saveAs(const QString& path, QString* reason);
    const QString& path() const { return m_path; }
    bool isModified() const { return !m_undo.isClean(); }

    // ---- edits, each one undo step ----
    void edit(const QString& description, const std::function<void(ReportTemplate&)>& change);
    // Inserts a band where its kind belongs (page header and title at the
    // top, summary and page footer at the bottom, others before them);
    // returns its index.
    int addBand(BandKind kind, double height = 10);
    void removeBand(int band);
    // Moves a band one place up (-1) or down (+1); false at either end.
    bool moveBand(int band, int delta);
    int addItem(int band, const ReportItem& item);
    void removeItem(int band, int item);
    void setItemRect(int band, int item, const QRectF& rect);
    void setItemProperty(int band, int item, const QString& key, const QVariant& value);
    void setBandProperty(int band, const QString& key, const QVariant& value);
    void setPageProperty(const QString& key, const QVariant& value);
    void setTitle(const QString& title);
    void setVariables(const QVector<VariableCategory>& variables);

    // A name for a new object or band not used in the report yet ("Memo3").
    QString freeName(const QString& prefix) const;
    static int bandInsertPosition(const ReportTemplate& report, BandKind kind);

Q_SIGNALS:
    void changed();

private:
    friend class ReportSnapshotCommand;
    void replace(const ReportTemplate& report);

    ReportTemplate m_report;
    QString m_path;
    QUndoStack m_undo;
};
