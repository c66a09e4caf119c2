/*
 * Writes a prepared report as one standalone HTML file. Each page becomes a white div of the paper
 * size, and each item an absolutely positioned element placed in millimetres. Text, frames and
 * lines become styled divs. Every other kind is rasterised at 200 dpi and embedded as a base64 PNG
 * data URL, so the file needs no other files. The output goes through QSaveFile, so the target is
 * replaced only once all the content has been written and committed.
 */
#include "reports/engine/ReportExport.h"

#include "reports/engine/PreparedReport.h"
#include "reports/engine/ReportFonts.h"
#include "reports/engine/ReportRenderer.h"

#include <QBuffer>
#include <QSaveFile>

namespace ReportExport {

namespace {

QString mm(double value)
{
    // Values are given in millimetres with two decimals: 5 gives "5.00mm".
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

QString box(const QRectF& r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
}

QString borders(const ReportItem& item)
{
    QString css;
    // One declaration is shared by every framed side. For example, width 0.5 in black gives
    // "0.50mm solid #000000;".
    const QString line = QStringLiteral("%1 solid %2;").arg(mm(item.lineWidth), item.frameColor.name());
    const std::pair<int, const char*> sides[] = {
        {FrameLeft, "border-left"}, {FrameTop, "border-top"}, {FrameRight, "border-right"}, {FrameBottom, "border-bottom"}};
    for (const auto& [side, property] : sides) {
        if (item.frame & side)
            css += QLatin1String(property) + QLatin1Char(':') + line;
    }
    return css;
}

QString textStyle(const ReportItem& item)
{
    QString css = QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;")
                      .arg(ReportFonts::family(item.font.family))
                      .arg(item.font.size)
                      .arg(item.color.name());
    if (item.font.bold)
        css += QStringLiteral("font-weight:bold;");
    if (item.font.italic)
        css += QStringLiteral("font-style:italic;");
    if (item.font.underline)
        css += QStringLiteral("text-decoration:underline;");
    // The .t class is a flex box, so horizontal alignment becomes justify-content, with text-align
    // added for wrapped lines. Left alignment is used when neither the right nor the centre bit is
    // set.
    css += item.align & Qt::AlignRight ? QStringLiteral("justify-content:flex-end;text-align:right;")
         : item.align & Qt::AlignHCenter ? QStringLiteral("justify-content:center;text-align:center;")
                                          : QStringLiteral("justify-content:flex-start;");
    // The item is centred vertically unless the top or bottom bit is set.
    css += item.align & Qt::AlignTop ? QStringLiteral("align-items:flex-start;")
         : item.align & Qt::AlignBottom ? QStringLiteral("align-items:flex-end;")
                                         : QStringLiteral("align-items:center;");
    // pre keeps spaces and line breaks but never wraps. pre-wrap also lets long lines wrap, which
    // is used for word-wrapped or stretched items.
    css += item.wordWrap || item.stretch ? QStringLiteral("white-space:pre-wrap;") : QStringLiteral("white-space:pre;");
    if (item.fill.isValid())
        css += QStringLiteral("background:%1;").arg(item.fill.name());
    return css;
}

QString pictureOf(const PreparedReport& report, const PreparedItem& item)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The item is rendered on its own at 200 dpi into an in-memory PNG, which is then
    // base64-encoded into the img tag.
    ReportRenderer::itemImage(report, item, 200).save(&buffer, "PNG");
    return QStringLiteral("<img style=\"position:absolute;%1\" src=\"data:image/png;base64,%2\">")
        .arg(box(item.rect), QString::fromLatin1(png.toBase64()));
}

QString itemHtml(const PreparedReport& report, const PreparedItem& prepared)
{
    const ReportItem& item = *prepared.item;
    switch (item.kind) {
    case ItemKind::Text:
        return QStringLiteral("<div class=\"t\" style=\"%1%2%3\">%4</div>")
            .arg(box(prepared.rect), textStyle(item), borders(item), report.shownText(prepared).toHtmlEscaped());
    case ItemKind::Frame:
        return QStringLiteral("<div class=\"t\" style=\"%1%2%3\"></div>")
            .arg(box(prepared.rect), borders(item),
                 item.fill.isValid() ? QStringLiteral("background:%1;").arg(item.fill.name()) : QString());
    case ItemKind::Line: {
        // A line whose box is at least as wide as it is tall is drawn as a top border, and any
        // other line as a left border.
        const bool across = prepared.rect.width() >= prepared.rect.height();
        return QStringLiteral("<div style=\"position:absolute;%1%2:%3 solid %4\"></div>")
            .arg(box(prepared.rect), across ? QStringLiteral("border-top") : QStringLiteral("border-left"),
                 mm(item.lineWidth), item.color.name());
    }
    default:
        return pictureOf(report, prepared);
    }
}

}

bool toHtml(const PreparedReport& report, const QString& path, QString* reason)
{
    const QSizeF size = report.pageSize();
    // The .p class sizes each page to the report's paper and clips what overflows. The .t class
    // gives text and frames a border-box flex layout with a small inner padding.
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                                  "<style>body{background:#888;margin:0;padding:8mm}"
                                  ".p{position:relative;background:#fff;margin:0 auto 8mm auto;overflow:hidden;width:%2;height:%3}"
                                  ".t{position:absolute;display:flex;box-sizing:border-box;overflow:hidden;padding:0.2mm 0.5mm}"
                                  "</style></head><body>\n")
                       .arg(report.report().title.toHtmlEscaped(), mm(size.width()), mm(size.height()));
    for (int page = 0; page < report.pageCount(); ++page) {
        html += QStringLiteral("<div class=\"p\">\n");
        for (const PreparedItem& item : report.page(page).items)
            html += itemHtml(report, item) + QLatin1Char('\n');
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body></html>\n");
    QSaveFile file(path);
    const QByteArray bytes = html.toUtf8();
    // If any step fails, commit is never reached and QSaveFile discards its temporary file, so an
    // existing file at path is left as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *reason = QStringLiteral("无法写入文件 %1：%2").arg(path, file.errorString());
        return false;
    }
    return true;
}

}
