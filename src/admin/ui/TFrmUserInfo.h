#pragma once

#include "admin/CompanyInfoService.h"
#include "platform/ui/FieldBindings.h"

#include <QDialog>

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TdmData;

// "公司信息": the company row on two pages; "修改" reads it again, "重填"
// empties the fields, "保存" stores them and keeps the window open. A double
// click on the home page opens it in the browser, on the mail address the
// mail program.
class TFrmUserInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUserInfo(TdmData& data, QWidget* parent = nullptr);

    static void showCompany(TdmData& data, QWidget* parent);

    // The control of a SysInfo column.
    QWidget* field(const QString& column) const { return m_fields.control(column); }
    QTabWidget* pages() const { return m_pages; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildMainPage();
    QWidget* buildOtherPage();
    QLayout* buildButtons();
    QLineEdit* addLine(QGridLayout* grid, int row, const QString& label, const char* column);

    void readCompany();
    void clearFields();
    void saveCompany();
    void openHomePage();
    void writeMail();
    void focusColumn(const QString& column);

    CompanyInfoService m_service;
    FieldBindings m_fields;
    QTabWidget* m_pages = nullptr;
    QLineEdit* m_homePage = nullptr;
    QLineEdit* m_mail = nullptr;
    QPlainTextEdit* m_profile = nullptr;
};
