/*
 * Turns report font settings into Qt fonts sized in 1/720-inch units and resolves uninstalled
 * families to a Noto CJK face, choosing sans or serif from a fixed list of family names.
 * textHeight measures wrapped text with the same font, flags and inset rectangle used for
 * painting, so the measured height matches the painted one.
 */
#include "reports/engine/ReportFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

namespace ReportFonts {

namespace {

// Text sits 0.5 mm in from the left and right of the frame and 0.2 mm from the top and bottom.
constexpr double kInsetX = 0.5; // mm
constexpr double kInsetY = 0.2;

bool isSans(const QString& family)
{
    static const QStringList sans = {QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("微软雅黑"),
                                     QStringLiteral("Microsoft YaHei"), QStringLiteral("幼圆"), QStringLiteral("Arial"),
                                     QStringLiteral("Tahoma"), QStringLiteral("Verdana")};
    return sans.contains(family, Qt::CaseInsensitive);
}

}

QString family(const QString& requested)
{
    // Function-static cache, so each requested name hits the font database once.
    static QHash<QString, QString> resolved;
    const auto found = resolved.constFind(requested);
    if (found != resolved.constEnd())
        return *found;
    QString result = requested;
    // An empty or uninstalled family falls back to serif unless it is in the sans list: missing
    // "宋体" gives Noto Serif CJK SC, missing "Arial" gives Noto Sans CJK SC.
    if (requested.isEmpty() || !QFontDatabase::hasFamily(requested))
        result = isSans(requested) ? QStringLiteral("Noto Sans CJK SC") : QStringLiteral("Noto Serif CJK SC");
    resolved.insert(requested, result);
    return result;
}

QFont font(const ReportFont& wanted)
{
    QFont result(family(wanted.family));
    // Points to units: 10 pt × 720 / 72 = 100. The result is at least 1.
    result.setPixelSize(std::max(1, qRound(wanted.size * kUnitsPerInch / 72.0)));
    result.setBold(wanted.bold);
    result.setItalic(wanted.italic);
    result.setUnderline(wanted.underline);
    // Without hinting, glyph metrics do not snap to device pixels, so layout stays the same across
    // devices.
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}

int textFlags(const ReportItem& item)
{
    // Stretching objects wrap too, since their height follows the wrapped text.
    return int(item.align) | (item.wordWrap || item.stretch ? Qt::TextWordWrap : 0);
}

QRectF textRect(const QRectF& rect)
{
    return rect.adjusted(kInsetX, kInsetY, -kInsetX, -kInsetY);
}

double textHeight(const ReportItem& item, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(font(item.font));
    // A 50 mm object has a 49 mm text width, about 1389 units; the 1e7 height leaves room for any
    // number of lines. A bounding height of 100 units gives 100 / 28.35 + 0.4 ≈ 3.93 mm.
    const double width = std::max(1.0, textRect(item.rect).width() * kUnitsPerMm);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e7), textFlags(item), text);
    return bounds.height() / kUnitsPerMm + 2 * kInsetY;
}

}
