#pragma once

#include "admin/Session.h"
#include "db/ArchiveSearchIndex.h"
#include "db/Cancellation.h"
#include "main/ArchiveListStatement.h"

#include <QHash>
#include <QString>

#include <functional>
#include <cstdint>
#include <optional>
#include <vector>

class Connection;

// What the archive list shows: the operator's filter, under his department
// restriction (only the restriction of the session counts).
struct ArchiveListQuery {
    ArchiveListFilter filter;
    Session restriction;
};

// The filters of a list of archives, each of which admits a set of archives.
struct ArchiveSets {
    QString restriction;  // the department fragment; empty for none
    QString classPath;    // the class and the classes below it; empty for all
    QString itemColumn;   // F_CFaddress, F_BMjibie, F_GDdept or F_GDemp; empty for no item
    QString itemText;
    // Contains-searches, all of which an archive meets; values as they count (trimmed).
    std::vector<std::pair<ArchiveTextColumn, QString>> searches;

    static ArchiveSets of(const ArchiveListQuery& query);
};

// The keys of the archive list in order, found as sets: each filter (the
// department restriction, the search, the class, the item) yields its archives
// from the index that fits it; the sets are intersected in memory and the
// archives of the list's order that are in all of them are kept. These are
// exactly the rows of the list's statement. The order of all archives and the
// sets of the filters are kept between queries while the database stays
// unchanged, so that a keystroke in the search box recomputes the search alone.
// For the list's worker: one thread uses it at a time.
class ArchiveListKeys {
public:
    using Keys = std::vector<quint32>;

    // The keys; the first ones are handed to firstRows as soon as they are known.
    Keys find(Connection& connection, const ArchiveListQuery& query, const QString& sortKeys, const CancelFlag* cancel,
              const std::function<void(const Keys&)>& firstRows, size_t firstCount);
    Keys find(Connection& connection, const ArchiveSets& filters, const QString& sortKeys, const CancelFlag* cancel,
              const std::function<void(const Keys&)>& firstRows, size_t firstCount);
    // Bytes held for the orders and sets kept.
    size_t memoryBytes() const;
    // Whether the order of all archives by the sort keys is at hand.
    bool hasOrder(Connection& connection, const QString& sortKeys);

    // "select F_ID from t_Files order by <keys>, F_code, F_ID": every archive in
    // the list's order by the sort keys ("f_name DESC,"; none: by code).
    // Keys of unknown columns are refused with an empty text.
    static QString orderStatement(const QString& sortKeys);

private:
    using Ids = std::vector<qint64>;
    // One bit per archive id: a set of archives in a few hundred kilobytes at any count.
    using Bits = std::vector<uint64_t>;
    void forgetIfChanged(Connection& connection);
    const Keys& order(Connection& connection, const QString& sortKeys, const CancelFlag* cancel);
    const Bits& cachedSet(const QString& name, const std::function<Ids()>& compute);
    std::optional<Bits> filterSet(Connection& connection, const ArchiveSets& filters, const CancelFlag* cancel);

    qint64 m_dataVersion = -1;
    QHash<QString, Keys> m_orders;
    QHash<QString, Bits> m_sets;
};
