/*
 * Implements page geometry, variable lookup and the name tables of band and item kinds. paperSize
 * resolves the paper key against Qt's page sizes, and printableRect takes the margins off that
 * size. Each kind in the ReportNames tables pairs with an ASCII key used in the template text and
 * a caption shown in the designer. entryOf and kindFrom search those tables in both directions.
 */
#include "reports/engine/ReportModel.h"

#include <QPageSize>

#include <array>
#include <utility>

QSizeF ReportPage::paperSize() const
{
    // A4 is the fallback when no Qt page key matches the paper name.
    QPageSize::PageSizeId id = QPageSize::A4;
    // The bound is inclusive so that the last page size is also tried. Keys compare without case,
    // so "a4" matches A4.
    for (int i = 0; i <= QPageSize::LastPageSize; ++i) {
        const auto candidate = static_cast<QPageSize::PageSizeId>(i);
        if (QPageSize::key(candidate).compare(paper, Qt::CaseInsensitive) == 0) {
            id = candidate;
            break;
        }
    }
    const QSizeF size = QPageSize::size(id, QPageSize::Millimeter);
    // Landscape swaps the sides: A4 at 210×297 becomes 297×210.
    return landscape ? size.transposed() : size;
}

QRectF ReportPage::printableRect() const
{
    const QSizeF size = paperSize();
    // For example, A4 portrait with margins of 10 gives the rectangle (10, 10, 190, 277).
    return QRectF(marginLeft, marginTop, size.width() - marginLeft - marginRight,
                  size.height() - marginTop - marginBottom);
}

QVector<VariableCategory> ReportTemplate::customVariables()
{
    // One category holding two variables, both with empty values.
    return {{ReportNames::kCustomCategory,
             {{QStringLiteral("sCurKHname"), QString()}, {QStringLiteral("memoDate"), QString()}}}};
}

const ReportVariable* ReportTemplate::findVariable(const QString& name) const
{
    // Categories and variables are searched in order, and the first case-insensitive match wins.
    // The pointer refers into `variables` and stays valid only while that vector is unchanged.
    for (const VariableCategory& category : variables) {
        for (const ReportVariable& variable : category.variables) {
            if (variable.name.compare(name, Qt::CaseInsensitive) == 0)
                return &variable;
        }
    }
    return nullptr;
}

namespace ReportNames {

namespace {

struct BandName {
    BandKind kind;
    const char* key;
    const char16_t* caption;
};
// One entry per BandKind. The key is the name written in the template text; the caption is shown
// in the designer.
constexpr std::array<BandName, 8> kBands = {{
    {BandKind::ReportTitle, "reportTitle", u"报表标题"},
    {BandKind::PageHeader, "pageHeader", u"页眉"},
    {BandKind::ColumnHeader, "columnHeader", u"栏头"},
    {BandKind::GroupHeader, "groupHeader", u"分组页眉"},
    {BandKind::MasterData, "masterData", u"主数据"},
    {BandKind::GroupFooter, "groupFooter", u"分组页脚"},
    {BandKind::Summary, "summary", u"报表合计"},
    {BandKind::PageFooter, "pageFooter", u"页脚"},
}};

struct ItemName {
    ItemKind kind;
    const char* key;
    const char16_t* caption;
};
constexpr std::array<ItemName, 7> kItems = {{
    {ItemKind::Text, "text", u"文本"},
    {ItemKind::Picture, "picture", u"图片"},
    {ItemKind::Line, "line", u"线条"},
    {ItemKind::Frame, "frame", u"方框"},
    {ItemKind::CheckBox, "checkBox", u"复选框"},
    {ItemKind::Chart, "chart", u"图表"},
    {ItemKind::Barcode, "barcode", u"条码"},
}};

template <typename Table, typename Kind>
const auto& entryOf(const Table& table, Kind kind)
{
    for (const auto& entry : table) {
        if (entry.kind == kind)
            return entry;
    }
    // A kind missing from the table falls back to the first entry (ReportTitle or Text).
    return table.front();
}

template <typename Table, typename Kind>
bool kindFrom(const Table& table, const QString& name, Kind* kind)
{
    for (const auto& entry : table) {
        // Keys compare without case, so "PageHeader" matches "pageHeader". On no match, *kind is
        // left untouched and the result is false.
        if (name.compare(QLatin1String(entry.key), Qt::CaseInsensitive) == 0) {
            *kind = entry.kind;
            return true;
        }
    }
    return false;
}

}

QString bandKind(BandKind kind)
{
    return QString::fromLatin1(entryOf(kBands, kind).key);
}

bool bandKindFrom(const QString& name, BandKind* kind)
{
    return kindFrom(kBands, name, kind);
}

QString bandCaption(BandKind kind)
{
    return QString::fromUtf16(entryOf(kBands, kind).caption);
}

QString itemKind(ItemKind kind)
{
    return QString::fromLatin1(entryOf(kItems, kind).key);
}

bool itemKindFrom(const QString& name, ItemKind* kind)
{
    return kindFrom(kItems, name, kind);
}

QString itemCaption(ItemKind kind)
{
    return QString::fromUtf16(entryOf(kItems, kind).caption);
}

}
