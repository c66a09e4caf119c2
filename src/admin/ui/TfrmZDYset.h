#pragma once

#include "admin/SystemSettingsService.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class TdmData;

// "自定义设置": the names of the custom items, the default input method and
// the automatic archive code switch. The decimals of quantities, prices and
// amounts are kept in hidden fields and written back as they are.
class TfrmZDYset : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZDYset(TdmData& data, QWidget* parent = nullptr);

    static void showSettings(TdmData& data, QWidget* parent);

    QLineEdit* captionBox(int n) const { return m_captions[n - 1]; }
    QComboBox* inputMethodBox() const { return m_inputMethod; }
    QCheckBox* automaticCodeBox() const { return m_automaticCode; }
    QTabWidget* pages() const { return m_pages; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSoftwarePage();
    QWidget* buildItemsPage();
    void showCurrentSettings();
    void save();

    TdmData& m_data;
    SystemSettingsService m_service;
    QTabWidget* m_pages = nullptr;
    QComboBox* m_inputMethod = nullptr;
    QCheckBox* m_automaticCode = nullptr;
    std::array<QSpinBox*, 3> m_decimals{};
    std::array<QLineEdit*, SystemSettingsService::kCaptions> m_captions{};
};
