/*
 * Edits the system settings on two tabs. The first holds the default Chinese input method, the
 * automatic record code, and three decimal-place boxes that are built but hidden; the second holds
 * the custom item captions. The constructor builds both pages, installs the event filter on every
 * child widget and fills the controls from SystemSettingsService::current and the sys settings
 * section. save collects every control into a SystemSettings, stores it through the service and
 * closes only after a successful save; Close rejects. The filter refreshes the input-method list
 * on focus and turns Enter in a line edit into a move to the next control.
 */
#include "admin/ui/TfrmZDYset.h"

#include "admin/AdminTexts.h"
#include "admin/Session.h"
#include "app/IniSettings.h"
#include "db/DataModule.h"
#include "db/RecordTable.h"
#include "platform/InputMethods.h"
#include "platform/Messages.h"
#include "platform/ui/DialogButtons.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowUtilities.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmZDYset::TfrmZDYset(TdmData& data, QWidget* parent) : QDialog(parent), m_data(data), m_service(data)
{
    setObjectName(QStringLiteral("frmZDYset"));
    setWindowTitle(AdminTexts::kSettingsCaption);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pcPages"));
    m_pages->addTab(buildSoftwarePage(), QStringLiteral(" 软件设置 "));
    m_pages->addTab(buildItemsPage(), QStringLiteral("自定义项目"));

    const DialogButtons buttons = makeDialogButtons(this, false);
    buttons.cancel->setText(QStringLiteral("关闭"));
    buttons.cancel->setObjectName(QStringLiteral("btnClose"));
    connect(buttons.ok, &QPushButton::clicked, this, &TfrmZDYset::save);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons.row);
    // findChildren runs after both pages and the buttons exist, so every control, including the
    // inner line edits of the combo and spin boxes, gets the filter; a widget added later would
    // not.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // The window is at least 520 by 420, larger if the content needs it.
    resize(sizeHint().expandedTo(QSize(520, 420)));
    showCurrentSettings();
}

void TfrmZDYset::showSettings(TdmData& data, QWidget* parent)
{
    TfrmZDYset window(data, parent);
    DispFormPos(&window, 1);
    window.exec();
}

QWidget* TfrmZDYset::buildSoftwarePage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    m_inputMethod = new QComboBox(page);
    m_inputMethod->setObjectName(QStringLiteral("cbInputMethod"));
    // Editable with NoInsert: a typed name is kept as edit text but never added to the item list.
    m_inputMethod->setEditable(true);
    m_inputMethod->setInsertPolicy(QComboBox::NoInsert);
    m_automaticCode = new QCheckBox(QStringLiteral("自动生成档案编号"), page);
    m_automaticCode->setObjectName(QStringLiteral("chkAutoCode"));
    grid->addWidget(new QLabel(QStringLiteral("默认中文输入法"), page), 0, 0);
    grid->addWidget(m_inputMethod, 0, 1);
    grid->addWidget(m_automaticCode, 1, 1);
    const char16_t* const labels[] = {u"数    量：", u"单    价：", u"金    额："};
    for (int i = 0; i < 3; ++i) {
        m_decimals[i] = new QSpinBox(page);
        m_decimals[i]->setObjectName(QStringLiteral("seDecimals%1").arg(i + 1));
        // The range is 0 to 8 places; the boxes stay hidden, yet save still stores their values,
        // which come from the loaded settings.
        m_decimals[i]->setRange(0, 8);
        auto* label = new QLabel(QString::fromUtf16(labels[i]), page);
        grid->addWidget(label, 2 + i, 0);
        grid->addWidget(m_decimals[i], 2 + i, 1);
        label->hide();
        m_decimals[i]->hide();
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* TfrmZDYset::buildItemsPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // Each caption box accepts at most the width of the F_Value column in the system-values table.
    const int width = RecordTables::systemValues().width(QStringLiteral("F_Value"));
    for (int n = 1; n <= SystemSettingsService::kCaptions; ++n) {
        auto* box = new QLineEdit(page);
        box->setObjectName(QStringLiteral("edItem%1").arg(n));
        box->setMaxLength(width);
        box->setProperty("chineseInput", true);
        m_captions[n - 1] = box;
        // Texts in the left column, numbers and dates in the right one.
        const int row = n <= 5 ? n - 1 : (n - 6) % 3 + (n <= 8 ? 0 : 3);
        const int column = n <= 5 ? 0 : 2;
        grid->addWidget(new QLabel(RecordTables::defaultCustomName(n) + QStringLiteral("："), page), row, column);
        grid->addWidget(box, row, column + 1);
    }
    auto* note = new QLabel(AdminTexts::kSettingsNote, page);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    // The note spans all four grid columns in row 6, below the deepest caption row 5; the stretch
    // on row 7 keeps the content at the top.
    grid->addWidget(note, 6, 0, 1, 4);
    grid->setRowStretch(7, 1);
    return page;
}

void TfrmZDYset::showCurrentSettings()
{
    const SystemSettings settings = SystemSettingsService::current();
    Utilities::applyInputMethod(this, settings.inputMethod);
    m_inputMethod->setEditText(settings.inputMethod);
    // QList::value returns an empty string past the end, so captions missing from the stored list
    // show as empty boxes; missing decimals read as 0.
    for (int n = 0; n < SystemSettingsService::kCaptions; ++n)
        m_captions[n]->setText(settings.captions.value(n));
    for (int i = 0; i < 3; ++i)
        m_decimals[i]->setValue(settings.decimals.value(i));
    // This box is read straight from the bZDDAcode key in the sys section rather than from
    // SystemSettings; save hands it over as automaticCode.
    m_automaticCode->setChecked(m_data.settings().readBool(QStringLiteral("sys"), QStringLiteral("bZDDAcode")));
}

void TfrmZDYset::save()
{
    SystemSettings settings;
    // Captions are collected in box order, so index n holds item n + 1, the same order
    // showCurrentSettings fills.
    for (const QLineEdit* box : m_captions)
        settings.captions << box->text();
    for (const QSpinBox* box : m_decimals)
        settings.decimals << box->value();
    settings.inputMethod = m_inputMethod->currentText();
    settings.automaticCode = m_automaticCode->isChecked();
    // A failed save returns here and leaves the window open with the edits.
    if (!DataMessages::saved(m_service.save(settings)))
        return;
    ShowMess(AdminTexts::kSettingsChanged, MessNotice);
    accept();
}

bool TfrmZDYset::eventFilter(QObject* watched, QEvent* event)
{
    // Each time the combo gets focus its list is rebuilt from installedInputMethods, and the typed
    // text is put back, since clear also empties the edit text.
    if (event->type() == QEvent::FocusIn && watched == m_inputMethod) {
        const QString typed = m_inputMethod->currentText();
        m_inputMethod->clear();
        m_inputMethod->addItems(installedInputMethods());
        m_inputMethod->setEditText(typed);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter in any line edit, the inner ones of the combo and spin boxes included, moves focus
        // and is consumed; on other widgets such as the buttons, Enter goes on to normal handling.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(watched)) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
