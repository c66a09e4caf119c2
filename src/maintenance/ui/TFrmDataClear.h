#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class TdmData;

// Emptying chosen tables, typically of test data before real use.
class TFrmDataClear : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDataClear(TdmData& data, QWidget* parent = nullptr);

    QListWidget* choiceList() const { return m_choices; }
    QPushButton* allButton() const { return m_all; }
    QPushButton* noneButton() const { return m_none; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* closeButton() const { return m_close; }

Q_SIGNALS:
    // Tables were emptied (the lists that show them are out of date).
    void cleared();

private:
    void buildLayout();
    void choiceChanged(QListWidgetItem* item);
    void tickAll(bool ticked);
    void clear();

    TdmData& m_data;
    QListWidget* m_choices;
    QPushButton* m_all;
    QPushButton* m_none;
    QPushButton* m_ok;
    QPushButton* m_close;
};
