#pragma once

#include "archive/ArchiveRecordService.h"
#include "platform/ui/RecordEditor.h"

#include <array>
#include <functional>

class ArchiveList;
class DateBox;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TdmData;

// The archive editor: one t_Files row entered, changed or entered as a copy.
// It reads the current row of the main window's archive list, writes the row
// itself, and afterwards reopens that list and moves it to the saved archive.
class TfrmDangAnEdit : public RecordEditor {
    Q_OBJECT
public:
    // list: the main window's archive list (its current row is edited or copied).
    TfrmDangAnEdit(TdmData& data, ArchiveList& list, QWidget* parent = nullptr);

    // Receives "档案总数：" + count after each save (the main window's third status panel).
    void setStatusPanel(std::function<void(const QString&)> showText) { m_showStatus = std::move(showText); }

protected:
    QString caption(Mode mode) const override;
    Record blankRecord() const override;
    void recordShown(Mode mode, bool continuing) override;
    SaveOutcome saveRecord(const Record& values) override;
    QString locateColumn() const override { return QStringLiteral("F_mainID"); }
    void listReopened() override;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    QWidget* buildMainFields();
    QWidget* buildPages();
    QWidget* buildOtherPage();
    void bindFields();
    void setTabOrder();

    void proposeCode();
    void applyCustomLabels();
    void pickClassification();
    void browseDocument();
    void openDocument();
    void fillCodedList(QComboBox* box);

    TdmData& m_data;
    ArchiveRecordService m_service;
    std::function<void(const QString&)> m_showStatus;
    qint64 m_groupKey = 0;

    QLineEdit* m_code = nullptr;
    QCheckBox* m_automatic = nullptr;
    QLineEdit* m_type = nullptr;
    QToolButton* m_pickType = nullptr;
    QLineEdit* m_name = nullptr;
    DateBox* m_filingDate = nullptr;
    QDoubleSpinBox* m_copies = nullptr;
    QDoubleSpinBox* m_lent = nullptr;
    QComboBox* m_security = nullptr;
    QComboBox* m_place = nullptr;
    QComboBox* m_department = nullptr;
    QComboBox* m_filedBy = nullptr;
    QLineEdit* m_documentPath = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_openDocument = nullptr;
    QLabel* m_documentSize = nullptr;
    DateBox* m_entryDate = nullptr;
    QTabWidget* m_pages = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    std::array<QLineEdit*, 5> m_texts{};
    std::array<QDoubleSpinBox*, 3> m_numbers{};
    std::array<DateBox*, 3> m_dates{};
    std::array<QLabel*, 11> m_customLabels{};
};
