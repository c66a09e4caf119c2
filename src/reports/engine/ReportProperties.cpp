/*
 * Builds the property tables for report objects, bands and pages: each entry pairs a file key and
 * an editor caption with a QVariant getter and setter, plus an optional predicate that picks the
 * kinds it applies to. Factory templates wrap a pointer to member, so most entries differ only in
 * key, caption, member and kind filter, and setters convert the incoming variant, rounding numbers
 * to hundredths. Each table is built on the first call of item, band or page and kept in a
 * function-level static, so pointers from find and of stay valid for the program's life.
 */
#include "reports/engine/ReportProperties.h"

#include <cmath>

namespace ReportProperties {

namespace {

using ItemInfo = PropertyInfo<ReportItem>;
using BandInfo = PropertyInfo<ReportBand>;
using PageInfo = PropertyInfo<ReportPage>;

// Geometry and sizes are kept to a hundredth of a millimetre or point.
double rounded(const QVariant& value)
{
    // Scales by 100, rounds half away from zero and scales back: 3.14159 gives 314.159, which
    // rounds to 314, so the result is 3.14.
    return std::round(value.toDouble() * 100.0) / 100.0;
}

// Builds an appliesTo predicate that is true only for items whose kind is in the list. The list is
// copied into a vector captured by value, because the initializer_list's storage ends with the
// call while the predicate lives on in the table.
std::function<bool(const ReportItem&)> kinds(std::initializer_list<ItemKind> list)
{
    const QVector<ItemKind> allowed(list);
    return [allowed](const ReportItem& item) { return allowed.contains(item.kind); };
}

// Works like kinds, for band kinds; it is used for properties shown only on master data or group
// header bands.
std::function<bool(const ReportBand&)> bandKinds(std::initializer_list<BandKind> list)
{
    const QVector<BandKind> allowed(list);
    return [allowed](const ReportBand& band) { return allowed.contains(band.kind); };
}

// Makes an entry for a QString member. An empty applies means the property fits every target,
// since of only filters when appliesTo is set; type lets the same factory mark multi-line text as
// Memo.
template <typename Target, typename Member>
PropertyInfo<Target> textProperty(const char* key, const char16_t* caption, Member member,
                                  std::function<bool(const Target&)> applies = {},
                                  PropertyType type = PropertyType::Text)
{
    return {QString::fromLatin1(key), QString::fromUtf16(caption), type, {}, false, std::move(applies),
            [member](const Target& t) { return QVariant(t.*member); },
            [member](Target& t, const QVariant& v) { t.*member = v.toString(); }};
}

// Makes an entry for a double member; the setter stores rounded(v), so 12.3456 becomes 12.35. Pass
// always as true for values that must be written even at their default, such as band height and
// page margins.
template <typename Target, typename Member>
PropertyInfo<Target> numberProperty(const char* key, const char16_t* caption, Member member,
                                    std::function<bool(const Target&)> applies = {}, bool always = false)
{
    return {QString::fromLatin1(key), QString::fromUtf16(caption), PropertyType::Number, {}, always,
            std::move(applies), [member](const Target& t) { return QVariant(t.*member); },
            [member](Target& t, const QVariant& v) { t.*member = rounded(v); }};
}

// Makes an entry for a bool member; the setter uses QVariant::toBool, so both the string "false"
// and the number 0 give false.
template <typename Target, typename Member>
PropertyInfo<Target> boolProperty(const char* key, const char16_t* caption, Member member,
                                  std::function<bool(const Target&)> applies = {})
{
    return {QString::fromLatin1(key), QString::fromUtf16(caption), PropertyType::Bool, {}, false, std::move(applies),
            [member](const Target& t) { return QVariant(t.*member); },
            [member](Target& t, const QVariant& v) { t.*member = v.toBool(); }};
}

// Colour entries exist only for items. The value travels as text: colorText gives "#rrggbb", or
// empty text for an invalid colour, and colorFrom turns empty text back into an invalid colour,
// which paintItem treats as no fill.
template <typename Member>
ItemInfo colorProperty(const char* key, const char16_t* caption, Member member,
                       std::function<bool(const ReportItem&)> applies)
{
    return {QString::fromLatin1(key), QString::fromUtf16(caption), PropertyType::Color, {}, false, std::move(applies),
            [member](const ReportItem& t) { return QVariant(colorText(t.*member)); },
            [member](ReportItem& t, const QVariant& v) { t.*member = colorFrom(v.toString()); }};
}

// One property of the item rectangle (0 left, 1 top, 2 width, 3 height).
ItemInfo rectProperty(const char* key, const char16_t* caption, int part)
{
    return {QString::fromLatin1(key), QString::fromUtf16(caption), PropertyType::Number, {}, true, {},
            [part](const ReportItem& t) {
                const double values[] = {t.rect.left(), t.rect.top(), t.rect.width(), t.rect.height()};
                return QVariant(values[part]);
            },
            [part](ReportItem& t, const QVariant& v) {
                const double value = rounded(v);
                switch (part) {
                // moveLeft and moveTop shift the rectangle and keep its size, while setWidth and
                // setHeight keep the top left corner, so editing left never changes width.
                case 0: t.rect.moveLeft(value); break;
                case 1: t.rect.moveTop(value); break;
                case 2: t.rect.setWidth(value); break;
                default: t.rect.setHeight(value); break;
                }
            }};
}

// Choice names and Qt flags share indexes: kHorizontal[i] stands for kHorizontalFlags[i], and
// likewise for the vertical pair.
const QStringList kHorizontal = {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
const QStringList kVertical = {QStringLiteral("top"), QStringLiteral("middle"), QStringLiteral("bottom")};
constexpr Qt::Alignment kHorizontalFlags[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
constexpr Qt::Alignment kVerticalFlags[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};

// Makes one Choice entry per axis, for text items only, mapping that axis's bits of
// ReportItem::align to a name and back.
ItemInfo alignProperty(bool horizontal)
{
    const QStringList& names = horizontal ? kHorizontal : kVertical;
    const Qt::Alignment* flags = horizontal ? kHorizontalFlags : kVerticalFlags;
    const Qt::Alignment mask = horizontal ? Qt::AlignHorizontal_Mask : Qt::AlignVertical_Mask;
    return {horizontal ? QStringLiteral("align") : QStringLiteral("valign"),
            horizontal ? QStringLiteral("水平对齐") : QStringLiteral("垂直对齐"), PropertyType::Choice, names, false,
            kinds({ItemKind::Text}),
            [=](const ReportItem& t) {
                // Returns the first name whose flag is set, tried in table order; when no bit of
                // this axis is set, the fallback is left for horizontal and middle for vertical.
                for (int i = 0; i < 3; ++i) {
                    if (t.align & flags[i])
                        return QVariant(names[i]);
                }
                return QVariant(names[horizontal ? 0 : 1]);
            },
            [=](ReportItem& t, const QVariant& v) {
                // indexOf gives -1 for an unknown name, which is raised to 0, so unknown text sets
                // left or top. Clearing with the axis mask before or-ing keeps the other axis:
                // AlignRight|AlignVCenter set to "left" becomes AlignLeft|AlignVCenter.
                const int index = std::max<int>(0, names.indexOf(v.toString()));
                t.align = (t.align & ~mask) | flags[index];
            }};
}

// List order matters: of() returns the entries that apply to an item in this same order.
QVector<ItemInfo> makeItemProperties()
{
    const auto textual = kinds({ItemKind::Text});
    const auto valued = kinds({ItemKind::Picture, ItemKind::CheckBox, ItemKind::Barcode});
    const auto framed = kinds({ItemKind::Text, ItemKind::Picture, ItemKind::Frame, ItemKind::Chart});
    const auto stroked = kinds({ItemKind::Text, ItemKind::Picture, ItemKind::Line, ItemKind::Frame, ItemKind::Chart});
    const auto fonted = kinds({ItemKind::Text, ItemKind::Chart, ItemKind::Barcode});
    const auto charted = kinds({ItemKind::Chart});

    QVector<ItemInfo> list;
    list << textProperty<ReportItem>("name", u"名称", &ReportItem::name);
    list << rectProperty("left", u"左", 0) << rectProperty("top", u"上", 1) << rectProperty("width", u"宽", 2)
         << rectProperty("height", u"高", 3);
    list << textProperty<ReportItem>("text", u"文本", &ReportItem::text, textual, PropertyType::Memo);
    // Pictures, check boxes and barcodes keep their data field in the same text member that text
    // items use for their text. The two keys never apply to the same item, because their kind
    // lists do not overlap.
    list << textProperty<ReportItem>("field", u"数据字段", &ReportItem::text, valued);
    list << textProperty<ReportItem>("format", u"显示格式", &ReportItem::format, textual);
    list << PropertyInfo<ReportItem>{QStringLiteral("font"), QStringLiteral("字体"), PropertyType::Text, {}, false, fonted,
                                      [](const ReportItem& t) { return QVariant(t.font.family); },
                                      [](ReportItem& t, const QVariant& v) { t.font.family = v.toString(); }};
    list << PropertyInfo<ReportItem>{QStringLiteral("size"), QStringLiteral("字号"), PropertyType::Number, {}, false, fonted,
                                      [](const ReportItem& t) { return QVariant(t.font.size); },
                                      [](ReportItem& t, const QVariant& v) { t.font.size = std::max(1.0, rounded(v)); }};
    list << PropertyInfo<ReportItem>{QStringLiteral("bold"), QStringLiteral("粗体"), PropertyType::Bool, {}, false, textual,
                                      [](const ReportItem& t) { return QVariant(t.font.bold); },
                                      [](ReportItem& t, const QVariant& v) { t.font.bold = v.toBool(); }};
    list << PropertyInfo<ReportItem>{QStringLiteral("italic"), QStringLiteral("斜体"), PropertyType::Bool, {}, false, textual,
                                      [](const ReportItem& t) { return QVariant(t.font.italic); },
                                      [](ReportItem& t, const QVariant& v) { t.font.italic = v.toBool(); }};
    list << PropertyInfo<ReportItem>{QStringLiteral("underline"), QStringLiteral("下划线"), PropertyType::Bool, {}, false,
                                      textual, [](const ReportItem& t) { return QVariant(t.font.underline); },
                                      [](ReportItem& t, const QVariant& v) { t.font.underline = v.toBool(); }};
    list << alignProperty(true) << alignProperty(false);
    list << boolProperty<ReportItem>("wordWrap", u"自动换行", &ReportItem::wordWrap, textual);
    list << boolProperty<ReportItem>("stretch", u"随内容伸展", &ReportItem::stretch, textual);
    list << colorProperty("color", u"颜色", &ReportItem::color,
                          kinds({ItemKind::Text, ItemKind::Line, ItemKind::CheckBox, ItemKind::Barcode}));
    list << colorProperty("fill", u"背景色", &ReportItem::fill, kinds({ItemKind::Text, ItemKind::Frame}));
    // Frame sides travel as letters, for example left and bottom as "LB", through frameText and
    // frameFrom.
    list << PropertyInfo<ReportItem>{QStringLiteral("frame"), QStringLiteral("边框(LTRB)"), PropertyType::Text, {}, false,
                                      framed, [](const ReportItem& t) { return QVariant(frameText(t.frame)); },
                                      [](ReportItem& t, const QVariant& v) { t.frame = frameFrom(v.toString()); }};
    list << numberProperty<ReportItem>("lineWidth", u"线宽", &ReportItem::lineWidth, stroked);
    list << colorProperty("frameColor", u"边框颜色", &ReportItem::frameColor, framed);
    list << textProperty<ReportItem>("file", u"图片文件", &ReportItem::file, kinds({ItemKind::Picture}));
    list << boolProperty<ReportItem>("keepAspect", u"保持比例", &ReportItem::keepAspect, kinds({ItemKind::Picture}));
    // Any text other than "bars" sets a pie, so an unknown choice falls back to pie.
    list << PropertyInfo<ReportItem>{QStringLiteral("chart"), QStringLiteral("图表类型"), PropertyType::Choice,
                                      {QStringLiteral("pie"), QStringLiteral("bars")}, false, charted,
                                      [](const ReportItem& t) { return QVariant(t.chart == ChartKind::Pie ? QStringLiteral("pie") : QStringLiteral("bars")); },
                                      [](ReportItem& t, const QVariant& v) { t.chart = v.toString() == QLatin1String("bars") ? ChartKind::Bars : ChartKind::Pie; }};
    list << textProperty<ReportItem>("chartSource", u"图表数据源", &ReportItem::chartSource, charted);
    list << textProperty<ReportItem>("labelField", u"标签字段", &ReportItem::labelField, charted);
    list << textProperty<ReportItem>("valueField", u"数值字段", &ReportItem::valueField, charted);
    // Any text other than "qr" selects Code 128.
    list << PropertyInfo<ReportItem>{QStringLiteral("barcode"), QStringLiteral("条码类型"), PropertyType::Choice,
                                      {QStringLiteral("code128"), QStringLiteral("qr")}, false, kinds({ItemKind::Barcode}),
                                      [](const ReportItem& t) { return QVariant(t.barcode == BarcodeKind::QrCode ? QStringLiteral("qr") : QStringLiteral("code128")); },
                                      [](ReportItem& t, const QVariant& v) { t.barcode = v.toString() == QLatin1String("qr") ? BarcodeKind::QrCode : BarcodeKind::Code128; }};
    list << boolProperty<ReportItem>("showText", u"显示文字", &ReportItem::showText, kinds({ItemKind::Barcode}));
    return list;
}

// In the band table, name and height apply to every band; the other entries apply only to master
// data or group header bands.
QVector<BandInfo> makeBandProperties()
{
    QVector<BandInfo> list;
    list << textProperty<ReportBand>("name", u"名称", &ReportBand::name);
    list << numberProperty<ReportBand>("height", u"高度", &ReportBand::height, {}, true);
    list << textProperty<ReportBand>("source", u"数据源", &ReportBand::source, bandKinds({BandKind::MasterData}));
    list << textProperty<ReportBand>("condition", u"分组条件", &ReportBand::condition, bandKinds({BandKind::GroupHeader}));
    list << BandInfo{QStringLiteral("columns"), QStringLiteral("分栏数"), PropertyType::Integer, {}, false,
                     bandKinds({BandKind::MasterData}), [](const ReportBand& b) { return QVariant(b.columns); },
                     [](ReportBand& b, const QVariant& v) { b.columns = std::clamp(v.toInt(), 1, 20); }};
    list << boolProperty<ReportBand>("startNewPage", u"每组新页", &ReportBand::startNewPage,
                                     bandKinds({BandKind::GroupHeader}));
    return list;
}

// In the page table, every entry is always written and applies to every page, since none has a
// predicate.
QVector<PageInfo> makePageProperties()
{
    QVector<PageInfo> list;
    list << PageInfo{QStringLiteral("paper"), QStringLiteral("纸张"), PropertyType::Choice,
                     {QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("A5"), QStringLiteral("B5"),
                      QStringLiteral("Letter"), QStringLiteral("Legal")},
                     true, {}, [](const ReportPage& p) { return QVariant(p.paper); },
                     [](ReportPage& p, const QVariant& v) { p.paper = v.toString(); }};
    list << PageInfo{QStringLiteral("orientation"), QStringLiteral("方向"), PropertyType::Choice,
                     {QStringLiteral("portrait"), QStringLiteral("landscape")}, true, {},
                     [](const ReportPage& p) { return QVariant(p.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait")); },
                     [](ReportPage& p, const QVariant& v) { p.landscape = v.toString() == QLatin1String("landscape"); }};
    list << numberProperty<ReportPage>("marginLeft", u"左边距", &ReportPage::marginLeft, {}, true);
    list << numberProperty<ReportPage>("marginTop", u"上边距", &ReportPage::marginTop, {}, true);
    list << numberProperty<ReportPage>("marginRight", u"右边距", &ReportPage::marginRight, {}, true);
    list << numberProperty<ReportPage>("marginBottom", u"下边距", &ReportPage::marginBottom, {}, true);
    return list;
}

}

// The table is built on the first call. A function-level static is initialised once even with
// concurrent callers, and the returned reference stays valid until exit.
const QVector<ItemInfo>& item()
{
    static const QVector<ItemInfo> list = makeItemProperties();
    return list;
}

const QVector<BandInfo>& band()
{
    static const QVector<BandInfo> list = makeBandProperties();
    return list;
}

const QVector<PageInfo>& page()
{
    static const QVector<PageInfo> list = makePageProperties();
    return list;
}

// Appends one letter per set side in the fixed order L, T, R, B, so FrameLeft|FrameBottom gives
// "LB" and FrameNone gives an empty string.
QString frameText(int frame)
{
    QString text;
    const std::pair<FrameSide, char> sides[] = {{FrameLeft, 'L'}, {FrameTop, 'T'}, {FrameRight, 'R'}, {FrameBottom, 'B'}};
    for (const auto& [side, letter] : sides) {
        if (frame & side)
            text += QLatin1Char(letter);
    }
    return text;
}

// Accepts letters in any case, order or repetition and checks only that each is present: "bl" and
// "LBB" both give FrameLeft|FrameBottom, and empty text gives FrameNone.
int frameFrom(const QString& text)
{
    const QString upper = text.toUpper();
    int frame = FrameNone;
    if (upper.contains(QLatin1Char('L')))
        frame |= FrameLeft;
    if (upper.contains(QLatin1Char('T')))
        frame |= FrameTop;
    if (upper.contains(QLatin1Char('R')))
        frame |= FrameRight;
    if (upper.contains(QLatin1Char('B')))
        frame |= FrameBottom;
    return frame;
}

QString colorText(const QColor& color)
{
    // An invalid colour becomes empty text; a valid one takes QColor::name's "#rrggbb" form, which
    // drops alpha.
    return color.isValid() ? color.name() : QString();
}

QColor colorFrom(const QString& text)
{
    // Blank or whitespace-only text gives an invalid QColor, meaning no colour. Other text is
    // parsed by QColor, which also yields an invalid colour for a name it cannot read.
    return text.trimmed().isEmpty() ? QColor() : QColor(text.trimmed());
}

}
