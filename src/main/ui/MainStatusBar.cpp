/*
 * Builds the status bar's labels from kPanels in order, so each label's position is the Panel enum
 * value that panelText and setPanelText index by. Fixed-width panels get at least their width, and
 * the one zero-width row stretches over the rest. The clock timer is created stopped and only
 * starts on the first showTime call; after that, each timeout calls showTime again.
 */
#include "main/ui/MainStatusBar.h"

#include "app/AppTexts.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QTimer>

namespace {

// Milliseconds between clock updates.
constexpr int kClockInterval = 1000;

struct PanelRow {
    const char16_t* text;
    int width; // 0: takes the rest, right-aligned
};

constexpr PanelRow kPanels[] = {
    {u" 当前用户", 100}, {u"", 100}, {u" 当前日期时间", 100}, {u"", 160}, {u"", 0},
};

}

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent), m_clock(new QTimer(this))
{
    setObjectName(QStringLiteral("StatusBar"));
    for (const PanelRow& row : kPanels) {
        auto* panel = new QLabel(QString::fromUtf16(row.text), this);
        // The names run from StatusPanel0 to StatusPanel4, taken from m_panels' size before the
        // append at the end of the loop.
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(m_panels.size()));
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        if (row.width > 0) {
            panel->setMinimumWidth(row.width); // wider when its text needs it
            addWidget(panel);
        } else {
            panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Stretch factor 1 gives this panel all the leftover width.
            addWidget(panel, 1);
        }
        m_panels << panel;
    }
    setPanelText(Product, AppTexts::kApplicationTitle + QStringLiteral("    ") + AppTexts::kVendorLine);
    m_clock->setObjectName(QStringLiteral("ClockTimer"));
    m_clock->setInterval(kClockInterval);
    connect(m_clock, &QTimer::timeout, this, &MainStatusBar::showTime);
}

QString MainStatusBar::panelText(int index) const
{
    // index must be one of the Panel values, 0 to 4.
    return m_panels[index]->text();
}

void MainStatusBar::setPanelText(int index, const QString& text)
{
    m_panels[index]->setText(text);
}

void MainStatusBar::showOperator(const QString& name)
{
    setPanelText(Operator, QLatin1Char(' ') + name);
}

void MainStatusBar::showTime()
{
    setPanelText(Time, QLatin1Char(' ') + clockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // The first call starts the timer; later calls from its timeout find it active and leave it
    // running.
    if (!m_clock->isActive())
        m_clock->start();
}
