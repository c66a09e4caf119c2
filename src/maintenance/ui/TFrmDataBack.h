#pragma once

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QToolButton;
class TdmData;

// The backup window: the backup folder and the automatic backup frequency,
// and the manual backup and the restore.
class TFrmDataBack : public QDialog {
    Q_OBJECT
public:
    // frequency: the automatic backup frequency of this run (0 to 3).
    TFrmDataBack(TdmData& data, int frequency, QWidget* parent = nullptr);

    QLineEdit* pathBox() const { return m_path; }
    QToolButton* chooseButton() const { return m_choose; }
    QButtonGroup* frequencyChoice() const { return m_frequency; }
    QPushButton* backupButton() const { return m_backup; }
    QPushButton* restoreButton() const { return m_restore; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* closeButton() const { return m_close; }

Q_SIGNALS:
    // "确定" stored a new frequency, which holds for the rest of the run.
    void frequencySaved(int frequency);
    // The database holds a restored backup now (its lists are out of date).
    void restored();

private:
    void buildLayout();
    void chooseFolder();
    void saveSettings();
    void backUp();
    void restore();
    void restoreChosenBackup();

    TdmData& m_data;
    QLineEdit* m_path;
    QToolButton* m_choose;
    QButtonGroup* m_frequency;
    QPushButton* m_backup;
    QPushButton* m_restore;
    QPushButton* m_ok;
    QPushButton* m_close;
};
