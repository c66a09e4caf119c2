#pragma once

#include "reports/engine/ReportProperties.h"

#include <QTableWidget>

// The property list of the designer: one row per property of the page, the
// band or the object selected; a change is handed on as (key, value).
class PropertyEditor : public QTableWidget {
    Q_OBJECT
public:
    explicit PropertyEditor(QWidget* parent = nullptr);

    void showPage(const ReportPage& page);
    void showBand(const ReportBand& band);
    void showItem(const ReportItem& item);

    // The row of a property, -1 when not shown (tests).
    int rowOf(const QString& key) const;
    // Sets a property as the operator would (tests and the editors of the rows).
    void edit(const QString& key, const QVariant& value);

Q_SIGNALS:
    void propertyChanged(const QString& key, const QVariant& value);

private:
    struct Row {
        QString key;
        QString caption;
        PropertyType type;
        QStringList choices;
        QVariant value;
    };
    template <typename Target>
    void showTarget(const QVector<PropertyInfo<Target>>& list, const Target& target);
    void fill(const QVector<Row>& rows);
    void cellEdited(int row, int column);
    void editMemo(int row);

    QVector<Row> m_rows;
    bool m_filling = false;
};
