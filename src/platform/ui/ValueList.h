#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

#include <optional>

class QComboBox;
class QPushButton;
class QTreeWidget;
class TdmData;

// One kind of value a value list offers.
struct ValueListType {
    QString caption;   // in the type drop-down: "存放地点"
    QString statement; // the values, first column, in their order
    QString title;     // the values' column title; the caption when empty
};

// The value list at the left of a list window: the values of the chosen type,
// numbered from 1, under the row "全部" (all, number 0); below it the
// drop-down of the types and "刷新列表" (refresh). Choosing a value narrows
// the window's list to it; "全部" lifts that filter.
class ValueList : public QWidget {
    Q_OBJECT
public:
    ValueList(TdmData& data, QVector<ValueListType> types, QWidget* parent = nullptr);

    // Reads the values of the chosen type again and selects "全部"; then filled().
    void fill();
    int typeIndex() const;
    // The value of the selected row; nothing while "全部" is selected.
    std::optional<QString> chosenValue() const;

    QTreeWidget* rows() const { return m_rows; }
    QComboBox* typeBox() const { return m_types; }

Q_SIGNALS:
    void filled();      // after each fill, with "全部" selected
    void valueChosen(); // the operator clicked a row

private:
    TdmData& m_data;
    QVector<ValueListType> m_typeList;
    QTreeWidget* m_rows;
    QComboBox* m_types;
    QPushButton* m_refresh;
};
