#pragma once

#include "reports/ui/DesignCanvas.h"
#include "reports/engine/ReportDocument.h"
#include "reports/engine/ReportEngine.h"

#include <QDialog>

class DataTree;
class PropertyEditor;
class QLabel;

// The report designer (modal): the bands and objects of a template on the
// page, placed with the mouse and the keyboard; a property list; the tree of
// data sources, fields and variables to drag onto the page; undo and redo of
// every edit; new, open, save and save as; a preview with the engine's data.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    // Designs the engine's report with its sources; "保存" writes to the path.
    ReportDesigner(const ReportEngine& engine, const QString& path, QWidget* parent = nullptr);

    ReportDocument& document() { return m_document; }
    DesignCanvas* canvas() const { return m_canvas; }
    PropertyEditor* properties() const { return m_properties; }
    DataTree* dataTree() const { return m_tree; }

    // ---- commands (the toolbar's, callable from tests) ----
    void insertBand(BandKind kind);
    void insertItem(ItemKind kind);
    void deleteSelected();
    bool save();
    bool saveAs();
    void openFile();
    void newReport();
    void previewReport();
    void select(const DesignCanvas::Selection& selection);
    // Closes, asking first to save changes.
    void reject() override;

private:
    void buildToolBar(class QToolBar* bar);
    void refresh();
    void selectionChanged(const DesignCanvas::Selection& selection);
    void propertyChanged(const QString& key, const QVariant& value);
    void textDropped(int band, int item, const QPointF& at, const QString& text);
    void nudge(double dx, double dy, bool resize);
    // False when the operator cancels; saves first when asked to.
    bool mayDiscard();
    void updateTitle();

    ReportEngine m_engine;
    ReportDocument m_document;
    DesignCanvas* m_canvas;
    PropertyEditor* m_properties;
    DataTree* m_tree;
    QLabel* m_status;
    DesignCanvas::Selection m_selection;
    bool m_refreshQueued = false;
};
