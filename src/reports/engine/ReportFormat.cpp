/*
 * Reads and writes report templates as JSON. Writing lays the text out by hand: the page on one
 * line, each band on one line, and each item on its own line. Properties come from the
 * ReportProperties tables, so both directions share keys and types. Only properties differing from
 * the defaults of a target of the same kind are written, and reading starts from those defaults
 * and overwrites the keys present, so omitted values come back unchanged. Saving goes through
 * QSaveFile.
 */
#include "reports/engine/ReportFormat.h"

#include "reports/engine/ReportProperties.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>

namespace ReportFormat {

namespace {

// ------------------------------------------------------------ writing

QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

QString valueText(const QVariant& value, PropertyType type)
{
    switch (type) {
    case PropertyType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case PropertyType::Number:
        // Shortest text that reads back to the same double: 0.1 is written as 0.1.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case PropertyType::Integer:
        return QString::number(value.toInt());
    default:
        return quoted(value.toString());
    }
}

// "key": value pairs of every property that applies and differs from the
// default of a target of the same kind.
template <typename Target>
QStringList pairs(const QVector<PropertyInfo<Target>>& list, const Target& target, const Target& defaults)
{
    QStringList result;
    // Only the properties that apply to this target are listed. alwaysWritten ones are written
    // even at their default value.
    for (const PropertyInfo<Target>* info : ReportProperties::of(list, target)) {
        const QVariant value = info->get(target);
        if (info->alwaysWritten || value != info->get(defaults))
            result << quoted(info->key) + QStringLiteral(": ") + valueText(value, info->type);
    }
    return result;
}

QString itemLine(const ReportItem& item)
{
    // The defaults get the item's kind so that defaults which depend on the kind are compared like
    // for like.
    ReportItem defaults;
    defaults.kind = item.kind;
    QStringList fields = {QStringLiteral("\"kind\": ") + quoted(ReportNames::itemKind(item.kind))};
    fields << pairs(ReportProperties::item(), item, defaults);
    return QLatin1Char('{') + fields.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString bandText(const ReportBand& band)
{
    ReportBand defaults;
    defaults.kind = band.kind;
    QStringList fields = {QStringLiteral("\"kind\": ") + quoted(ReportNames::bandKind(band.kind))};
    fields << pairs(ReportProperties::band(), band, defaults);
    // Items start on new lines, each indented six spaces. A band with no items ends in an inline
    // "[]".
    QString text = QStringLiteral("    {") + fields.join(QStringLiteral(", ")) + QStringLiteral(", \"items\": [");
    QStringList items;
    for (const ReportItem& item : band.items)
        items << QStringLiteral("      ") + itemLine(item);
    if (!items.isEmpty())
        text += QLatin1Char('\n') + items.join(QStringLiteral(",\n")) + QStringLiteral("\n    ");
    return text + QStringLiteral("]}");
}

QString variablesText(const QVector<VariableCategory>& categories)
{
    QStringList lines;
    for (const VariableCategory& category : categories) {
        QStringList names;
        for (const ReportVariable& variable : category.variables)
            names << QStringLiteral("{\"name\": %1, \"value\": %2}").arg(quoted(variable.name), quoted(variable.value));
        lines << QStringLiteral("    {\"category\": %1, \"variables\": [%2]}")
                     .arg(quoted(category.name), names.join(QStringLiteral(", ")));
    }
    // With no categories this is an inline [].
    return lines.isEmpty() ? QStringLiteral("[]") : QStringLiteral("[\n") + lines.join(QStringLiteral(",\n")) + QStringLiteral("\n  ]");
}

// ------------------------------------------------------------ reading

QVariant fromJson(const QJsonValue& value, PropertyType type)
{
    // Qt converts a value of the wrong JSON type to false, 0 or an empty string instead of
    // failing.
    switch (type) {
    case PropertyType::Bool:
        return value.toBool();
    case PropertyType::Number:
        return value.toDouble();
    case PropertyType::Integer:
        return value.toInt();
    default:
        return value.toString();
    }
}

// The target's kind must be set before this call, since it decides which properties apply. Absent
// and null keys keep the target's default value.
template <typename Target>
void readProperties(const QVector<PropertyInfo<Target>>& list, const QJsonObject& object, Target* target)
{
    for (const PropertyInfo<Target>* info : ReportProperties::of(list, *target)) {
        const QJsonValue value = object.value(info->key);
        if (!value.isUndefined() && !value.isNull())
            info->set(*target, fromJson(value, info->type));
    }
}

// Missing names, values or categories read as empty strings, and non-object entries as empty
// entries.
QVector<VariableCategory> readVariables(const QJsonArray& array)
{
    QVector<VariableCategory> categories;
    for (const QJsonValue& entry : array) {
        const QJsonObject object = entry.toObject();
        VariableCategory category{object.value(QLatin1String("category")).toString(), {}};
        for (const QJsonValue& variable : object.value(QLatin1String("variables")).toArray()) {
            const QJsonObject v = variable.toObject();
            category.variables << ReportVariable{v.value(QLatin1String("name")).toString(),
                                                 v.value(QLatin1String("value")).toString()};
        }
        categories << category;
    }
    return categories;
}

// Each item gets its kind before its properties are read, for the same reason as the band.
ReportBand readBand(BandKind kind, const QJsonObject& object)
{
    ReportBand band;
    band.kind = kind;
    readProperties(ReportProperties::band(), object, &band);
    for (const QJsonValue& entry : object.value(QLatin1String("items")).toArray()) {
        const QJsonObject itemObject = entry.toObject();
        ReportItem item;
        if (!ReportNames::itemKindFrom(itemObject.value(QLatin1String("kind")).toString(), &item.kind))
            continue; // an object of a later version
        readProperties(ReportProperties::item(), itemObject, &item);
        band.items << item;
    }
    return band;
}

}

// Written in a fixed order: format name and version, title, page, variables, bands. The title is
// written even when empty.
QByteArray write(const ReportTemplate& report)
{
    const ReportTemplate defaults;
    QString text = QStringLiteral("{\n");
    text += QStringLiteral("  \"format\": %1,\n").arg(quoted(kFormatName));
    text += QStringLiteral("  \"format-version\": %1,\n").arg(kVersion);
    text += QStringLiteral("  \"title\": %1,\n").arg(quoted(report.title));
    text += QStringLiteral("  \"page\": {%1},\n")
                .arg(pairs(ReportProperties::page(), report.page, defaults.page).join(QStringLiteral(", ")));
    text += QStringLiteral("  \"variables\": %1,\n").arg(variablesText(report.variables));
    QStringList bands;
    for (const ReportBand& band : report.bands)
        bands << bandText(band);
    text += bands.isEmpty() ? QStringLiteral("  \"bands\": []\n")
                            : QStringLiteral("  \"bands\": [\n") + bands.join(QStringLiteral(",\n")) + QStringLiteral("\n  ]\n");
    text += QStringLiteral("}\n");
    return text.toUtf8();
}

// A parse error reports its byte offset. The format field must equal kFormatName; format-version
// is not read. *report is assigned only at the end, so a failure leaves it untouched.
bool read(const QByteArray& text, ReportTemplate* report, QString* reason)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        if (reason)
            *reason = QStringLiteral("报表文件格式错误（第 %1 字节）：%2").arg(error.offset).arg(error.errorString());
        return false;
    }
    // A root that is not an object reads as empty and fails the format check.
    const QJsonObject root = document.object();
    if (root.value(QLatin1String("format")).toString() != kFormatName) {
        if (reason)
            *reason = QStringLiteral("不是本程序的报表文件。");
        return false;
    }
    ReportTemplate result;
    result.title = root.value(QLatin1String("title")).toString();
    readProperties(ReportProperties::page(), root.value(QLatin1String("page")).toObject(), &result.page);
    result.variables = readVariables(root.value(QLatin1String("variables")).toArray());
    // Bands of unknown kinds are skipped, like unknown items.
    for (const QJsonValue& entry : root.value(QLatin1String("bands")).toArray()) {
        const QJsonObject object = entry.toObject();
        BandKind kind;
        if (!ReportNames::bandKindFrom(object.value(QLatin1String("kind")).toString(), &kind))
            continue;
        result.bands << readBand(kind, object);
    }
    *report = result;
    return true;
}

bool save(const ReportTemplate& report, const QString& path, QString* reason)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(write(report)) < 0 || !file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

bool load(const QString& path, ReportTemplate* report, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    // Reads the whole file in one pass before parsing.
    return read(file.readAll(), report, reason);
}

}
