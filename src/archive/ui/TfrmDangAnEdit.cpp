/*
 * Builds and drives the archive editor. It creates a main field grid, a memo tab and a tab of
 * eleven custom fields, binds each control to a t_Files column through fields(), and sets the tab
 * order. The base RecordEditor calls caption, blankRecord, recordShown and saveRecord around each
 * shown record. recordShown sets the group key that saveRecord sends, and the automatic box asks
 * the service for the next code. The security, place and filed-by combo boxes refill from t_code
 * each time they gain focus, and the custom labels take the session's names on every show.
 */
#include "archive/ui/TfrmDangAnEdit.h"

#include "admin/Session.h"
#include "archive/ArchiveTexts.h"
#include "archive/ui/ClassificationPicker.h"
#include "archive/ui/DepartmentChoice.h"
#include "db/DataModule.h"
#include "db/DateText.h"
#include "db/Utilities.h"
#include "db/ui/DataWidgets.h"
#include "main/ArchiveList.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileChooser.h"
#include "platform/Messages.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/WindowUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Selects the distinct non-empty names of one t_code type. The type is spliced into the statement
// text, and its only caller here, fillCodedList, passes fixed literals; "cfaddress" gives F_type =
// 'cfaddress'.
QString codedListStatement(const char* type)
{
    return QStringLiteral("select distinct F_name from t_code where (F_name <> '') and F_type = '") + QLatin1String(type)
        + QStringLiteral("' ");
}

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The chineseInput property marks boxes meant for Chinese text; the code and path boxes pass
// false.
QLineEdit* textBox(const char* name, QWidget* parent, bool chinese = true)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setProperty("chineseInput", chinese);
    return box;
}

// Editable with NoInsert, so typed text stays in the box without being added to the item list.
QComboBox* listBox(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setProperty("chineseInput", true);
    return box;
}

// A range of ±1e12 with two decimals and no arrow buttons makes the box a plain right-aligned
// number field.
QDoubleSpinBox* numberBox(const QString& name, QWidget* parent)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(-1e12, 1e12);
    box->setDecimals(2);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight);
    return box;
}

DateBox* dateBox(const QString& name, DateBox::Check check, QWidget* parent)
{
    auto* box = new DateBox(check, parent);
    box->setObjectName(name);
    return box;
}

// Outside the tab order, still reached by a click.
void leaveTabOrder(QWidget* control)
{
    control->setFocusPolicy(Qt::ClickFocus);
}

// Overload resolution picks this version for a DateBox* argument, which uses the box's own tab
// stop switch instead of a focus policy.
void leaveTabOrder(DateBox* box)
{
    box->setTabStop(false);
}

}

// The edited list wraps the main window's archive list. The controls must exist before bindFields
// and setTabOrder use them. The fixed size is the layout's hint widened to at least 640 pixels.
TfrmDangAnEdit::TfrmDangAnEdit(TdmData& data, ArchiveList& list, QWidget* parent)
    : RecordEditor(RecordTables::archives(), std::make_unique<ArchiveEditedList>(list), parent),
      m_data(data),
      m_service(data)
{
    setObjectName(QStringLiteral("frmDangAnEdit"));
    buildControls();
    bindFields();
    setTabOrder();
    setFixedSize(sizeHint().expandedTo(QSize(640, 0)));
}

// ---------------------------------------------------------------- layout

void TfrmDangAnEdit::buildControls()
{
    // Top to bottom: the main fields, the tab pages taking all spare height (stretch 1), a sunken
    // line, then the base editor's bottom bar.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 10);
    layout->setSpacing(10);
    layout->addWidget(buildMainFields());
    layout->addWidget(buildPages(), 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    layout->addWidget(bottomBar());
}

QWidget* TfrmDangAnEdit::buildMainFields()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    // Columns 1 and 3 hold the boxes and share spare width equally. Column 2 holds the right-hand
    // labels and is at least 80 wide.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(2, 80);

    m_code = textBox("edtCode", panel, false);
    m_automatic = new QCheckBox(QStringLiteral("自动"), panel);
    m_automatic->setObjectName(QStringLiteral("chkAuto"));
    // The check box is reached only by clicking, so tabbing from the code box goes straight to the
    // classification.
    leaveTabOrder(m_automatic);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code, 1);
    codeRow->addWidget(m_automatic);
    grid->addWidget(fieldLabel(QStringLiteral("档案编号："), panel), 0, 0);
    grid->addLayout(codeRow, 0, 1);

    m_type = textBox("edtDAtype", panel);
    m_pickType = new QToolButton(panel);
    m_pickType->setObjectName(QStringLiteral("btnDAtype"));
    m_pickType->setText(QStringLiteral("..."));
    m_pickType->setToolTip(QStringLiteral("选择档案分类"));
    auto* typeRow = new QHBoxLayout;
    typeRow->setSpacing(2);
    typeRow->addWidget(m_type, 1);
    typeRow->addWidget(m_pickType);
    grid->addWidget(fieldLabel(QStringLiteral("档案分类："), panel), 0, 2);
    grid->addLayout(typeRow, 0, 3);

    m_name = textBox("edtName", panel);
    auto* required = new QLabel(QStringLiteral("*"), panel);
    required->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_name, 1);
    nameRow->addWidget(required);
    grid->addWidget(fieldLabel(QStringLiteral("档案名称："), panel), 1, 0);
    // The name row spans columns 1 to 3, the full width of the grid.
    grid->addLayout(nameRow, 1, 1, 1, 3);

    m_filingDate = dateBox(QStringLiteral("dtGDdate"), DateBox::Check::With, panel);
    leaveTabOrder(m_filingDate);
    grid->addWidget(fieldLabel(QStringLiteral("归档日期："), panel), 2, 0);
    grid->addWidget(m_filingDate, 2, 1);
    m_copies = numberBox(QStringLiteral("numDAnum"), panel);
    grid->addWidget(fieldLabel(QStringLiteral("档案份数："), panel), 2, 2);
    grid->addWidget(m_copies, 2, 3);

    m_lent = numberBox(QStringLiteral("numJCnum"), panel);
    grid->addWidget(fieldLabel(QStringLiteral("借出："), panel), 3, 0);
    grid->addWidget(m_lent, 3, 1);
    m_security = listBox("cbBMjibie", panel);
    grid->addWidget(fieldLabel(QStringLiteral("保密级别："), panel), 3, 2);
    grid->addWidget(m_security, 3, 3);

    m_place = listBox("cbCFaddress", panel);
    grid->addWidget(fieldLabel(QStringLiteral("存放地点："), panel), 4, 0);
    grid->addWidget(m_place, 4, 1);
    m_department = listBox("cbGDdept", panel);
    grid->addWidget(fieldLabel(QStringLiteral("归档部门："), panel), 4, 2);
    grid->addWidget(m_department, 4, 3);

    m_filedBy = listBox("cbGDemp", panel);
    grid->addWidget(fieldLabel(QStringLiteral("归 档 人："), panel), 5, 0);
    grid->addWidget(m_filedBy, 5, 1);
    m_entryDate = dateBox(QStringLiteral("dtEditDate"), DateBox::Check::Without, panel);
    leaveTabOrder(m_entryDate);
    grid->addWidget(fieldLabel(QStringLiteral("录入日期："), panel), 5, 2);
    grid->addWidget(m_entryDate, 5, 3);

    m_documentPath = textBox("edtDZpath", panel, false);
    m_browse = new QPushButton(QStringLiteral("浏览..."), panel);
    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    m_openDocument = new QPushButton(QStringLiteral("打开"), panel);
    m_openDocument->setObjectName(QStringLiteral("btnOpenFile"));
    // Without auto-default, a focused push button does not become the dialog's default, so Enter
    // does not browse or open a file.
    for (QPushButton* button : {m_browse, m_openDocument})
        button->setAutoDefault(false);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_documentPath, 1);
    pathRow->addWidget(m_browse);
    pathRow->addWidget(m_openDocument);
    grid->addWidget(fieldLabel(QStringLiteral("电子文档："), panel), 6, 0);
    grid->addLayout(pathRow, 6, 1, 1, 3);

    m_documentSize = new QLabel(panel);
    m_documentSize->setObjectName(QStringLiteral("lblDZdx"));
    m_documentSize->setFrameShape(QFrame::StyledPanel);
    m_documentSize->setFrameShadow(QFrame::Sunken);
    // The label is given the path box's height so the two rows line up.
    m_documentSize->setMinimumHeight(m_documentPath->sizeHint().height());
    grid->addWidget(fieldLabel(QStringLiteral("文件大小："), panel), 7, 0);
    grid->addWidget(m_documentSize, 7, 1);

    // Only checking the box fetches a code; unchecking it leaves the current text as it is.
    connect(m_automatic, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            m_code->setText(m_service.nextArchiveCode());
    });
    connect(m_pickType, &QToolButton::clicked, this, &TfrmDangAnEdit::pickClassification);
    connect(m_browse, &QPushButton::clicked, this, &TfrmDangAnEdit::browseDocument);
    connect(m_openDocument, &QPushButton::clicked, this, &TfrmDangAnEdit::openDocument);
    return panel;
}

QWidget* TfrmDangAnEdit::buildPages()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcPages"));
    m_pages->setDocumentMode(true);
    m_memo = new QPlainTextEdit(m_pages);
    m_memo->setObjectName(QStringLiteral("memo1"));
    m_memo->setProperty("chineseInput", true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pages->addTab(m_memo, QStringLiteral(" 备    注 "));
    m_pages->addTab(buildOtherPage(), QStringLiteral(" 其他信息 "));
    m_pages->setCurrentIndex(0);
    m_pages->setMinimumHeight(210);
    return m_pages;
}

QWidget* TfrmDangAnEdit::buildOtherPage()
{
    auto* page = new QWidget(m_pages);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 10, 8, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // All eleven labels are made first with default names. Labels 1–5 go beside the text boxes,
    // 6–8 beside the numbers and 9–11 beside the dates, which is why the loops below use offsets
    // 0, 5 and 8.
    for (int n = 1; n <= 11; ++n) {
        auto* label = fieldLabel(RecordTables::defaultCustomName(n) + QStringLiteral("："), page);
        label->setObjectName(QStringLiteral("lblItem%1").arg(n));
        m_customLabels[n - 1] = label;
    }
    for (int i = 0; i < 5; ++i) {
        m_texts[i] = textBox("", page);
        m_texts[i]->setObjectName(QStringLiteral("edtZF%1").arg(i + 1));
        grid->addWidget(m_customLabels[i], i, 0);
        grid->addWidget(m_texts[i], i, 1);
    }
    for (int i = 0; i < 3; ++i) {
        m_numbers[i] = numberBox(QStringLiteral("numSZ%1").arg(i + 1), page);
        grid->addWidget(m_customLabels[5 + i], i, 2);
        grid->addWidget(m_numbers[i], i, 3);
    }
    for (int i = 0; i < 3; ++i) {
        m_dates[i] = dateBox(QStringLiteral("dtRQ%1").arg(i + 1), DateBox::Check::With, page);
        // The dates take rows 3–5 of the right-hand column, under the numbers in rows 0–2.
        grid->addWidget(m_customLabels[8 + i], 3 + i, 2);
        grid->addWidget(m_dates[i], 3 + i, 3);
    }
    // Row 6 takes all spare height and keeps the fields at the top of the page.
    grid->setRowStretch(6, 1);
    return page;
}

void TfrmDangAnEdit::bindFields()
{
    // F_DZdx is bound to the size label, which only browseDocument writes, so the stored size
    // follows the last file browsed.
    const std::pair<const char*, QWidget*> bindings[] = {
        {"F_code", m_code},           {"F_DAtype", m_type},          {"F_name", m_name},
        {"F_GDdate", m_filingDate},   {"F_DAnum", m_copies},         {"F_JCnum", m_lent},
        {"F_BMjibie", m_security},    {"F_CFaddress", m_place},      {"F_GDdept", m_department},
        {"F_GDemp", m_filedBy},       {"F_DZpath", m_documentPath},  {"F_DZdx", m_documentSize},
        {"F_editDate", m_entryDate},  {"F_memo1", m_memo},
    };
    for (const auto& [column, control] : bindings)
        fields().bind(QString::fromLatin1(column), control);
    // Custom columns are numbered from 1: m_texts[0] binds F_ZF1, and m_numbers[2] binds F_SZ3.
    for (int i = 0; i < 5; ++i)
        fields().bind(QStringLiteral("F_ZF%1").arg(i + 1), m_texts[i]);
    for (int i = 0; i < 3; ++i)
        fields().bind(QStringLiteral("F_SZ%1").arg(i + 1), m_numbers[i]);
    for (int i = 0; i < 3; ++i)
        fields().bind(QStringLiteral("F_RQ%1").arg(i + 1), m_dates[i]);
}

void TfrmDangAnEdit::setTabOrder()
{
    // The date boxes and the automatic check box are not listed; they were taken out of the tab
    // order when built.
    const QList<QWidget*> order{m_code, m_type, m_pickType, m_name, m_copies, m_lent, m_security, m_place,
                                m_department, m_filedBy, m_documentPath, m_browse, m_openDocument, m_memo};
    // Each consecutive pair is linked, so the 14 entries make 13 calls and the memo ends the
    // chain.
    for (int i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

// ---------------------------------------------------------------- modes

QString TfrmDangAnEdit::caption(Mode mode) const
{
    return mode == Modify ? ArchiveTexts::kModifyCaption : ArchiveTexts::kAddCaption;
}

// No texts, numbers 0, no dates, entered today; the code typed last stays.
Record TfrmDangAnEdit::blankRecord() const
{
    Record record(table());
    // Copying the box's current text is how the last typed code survives into the blank record.
    record.set(QStringLiteral("F_code"), m_code->text());
    for (const char* date : {"F_GDdate", "F_RQ1", "F_RQ2", "F_RQ3"})
        record.set(QString::fromLatin1(date), DateText::kNoDate);
    record.set(QStringLiteral("F_editDate"), clockToday().toString(QStringLiteral("yyyy-MM-dd")));
    return record;
}

void TfrmDangAnEdit::recordShown(Mode mode, bool continuing)
{
    if (mode == Modify) {
        // In modify mode the group key is the record's own F_mainID, and the automatic box is
        // disabled.
        m_groupKey = values().value(QStringLiteral("F_mainID")).toLongLong();
        m_automatic->setEnabled(false);
        return;
    }
    // A new or copied record gets a fresh group key on every show. On a first show the session
    // setting decides whether a code is proposed. When continuing, a checked automatic box fetches
    // the next code and focus jumps to the name; otherwise focus goes to the code for typing.
    m_groupKey = m_service.newGroupKey();
    if (!continuing) {
        if (Session::current().autoArchiveCode)
            proposeCode();
    } else if (m_automatic->isChecked()) {
        m_code->setText(m_service.nextArchiveCode());
        m_name->setFocus();
    } else {
        m_code->setFocus();
    }
}

void TfrmDangAnEdit::proposeCode()
{
    m_code->setText(m_service.nextArchiveCode());
    // After a code is proposed, the code box takes click focus only, so tabbing starts past it.
    leaveTabOrder(m_code);
}

void TfrmDangAnEdit::showEvent(QShowEvent* event)
{
    // Department choices, input method and custom labels are refreshed on every show before the
    // base class handles the event, so settings changed since the last show take effect.
    prepareDepartmentChoice(m_data, m_department);
    Utilities::applyInputMethod(this, Session::current().inputMethod);
    applyCustomLabels();
    RecordEditor::showEvent(event);
}

void TfrmDangAnEdit::applyCustomLabels()
{
    // Label n takes the session's systemValue(n) for n from 1 to 11, replacing the default names
    // set when the page was built.
    for (int n = 1; n <= 11; ++n)
        m_customLabels[n - 1]->setText(Session::current().systemValue(n) + QStringLiteral("："));
}

// ---------------------------------------------------------------- saving

SaveOutcome TfrmDangAnEdit::saveRecord(const Record& values)
{
    // The request carries the group key from recordShown and whether automatic coding is checked.
    // The service can ask a yes/no question through the lambda, which shows a question message and
    // returns true only for Yes.
    ArchiveSaveRequest request{values, fields().columns(), isModifying(), m_groupKey, m_automatic->isChecked(),
                               [](const QString& question) { return ShowMess(question, MessQuestion) == MessYes; }};
    return m_service.save(request);
}

void TfrmDangAnEdit::listReopened()
{
    // m_showStatus is empty unless setStatusPanel was called, and only then is the count shown.
    if (m_showStatus)
        m_showStatus(QStringLiteral("档案总数：") + QString::number(list().count()));
}

// ---------------------------------------------------------------- buttons

void TfrmDangAnEdit::pickClassification()
{
    // The picker starts from the current text, and whatever it returns replaces the box text.
    m_type->setText(::pickClassification(m_type->text(), this));
}

void TfrmDangAnEdit::browseDocument()
{
    const QString path = FileChooserSeam::get().openFile(QStringLiteral("请选择文件"), QStringLiteral("所有文件|*.*"), QString());
    // An empty result from the chooser leaves both the path and the size unchanged.
    if (path.isEmpty())
        return;
    m_documentPath->setText(path);
    // The size is computed once when the file is chosen; typing a path by hand does not update it.
    m_documentSize->setText(Utilities::sizeText(path));
}

void TfrmDangAnEdit::openDocument()
{
    // The path is trimmed, so stray spaces around a typed path do not reach the desktop opener.
    openWithDesktop(m_documentPath->text().trimmed());
}

// ---------------------------------------------------------------- coded lists

bool TfrmDangAnEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Only the security, place and filed-by boxes refill on focus; the department box is prepared
    // in showEvent instead. The event is still passed on to the base filter.
    if (event->type() == QEvent::FocusIn && (watched == m_security || watched == m_place || watched == m_filedBy))
        fillCodedList(static_cast<QComboBox*>(watched));
    return RecordEditor::eventFilter(watched, event);
}

void TfrmDangAnEdit::fillCodedList(QComboBox* box)
{
    // Any box other than security and place is taken as the filed-by box and filled from type
    // empname.
    const char* type = box == m_security ? "bmjibie" : box == m_place ? "cfaddress" : "empname";
    DataWidgets::fillList(m_data, codedListStatement(type), box);
}
