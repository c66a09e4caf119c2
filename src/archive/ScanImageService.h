#pragma once

#include <QByteArray>
#include <QString>

class TdmData;

// The statements on scanned pictures (t_TPrec). Each goes through the data
// module, which reports a failing statement with its own message; the
// result says whether the row was written.
class ScanImageService {
public:
    explicit ScanImageService(TdmData& data) : m_data(data) {}

    // A new picture of the archive: its name as typed, its extension with the dot as written.
    bool add(qint64 groupKey, const QString& name, const QString& extension, const QByteArray& picture);
    bool rename(qint64 id, const QString& name);
    // The picture with another name, extension and content.
    bool replace(qint64 id, const QString& name, const QString& extension, const QByteArray& picture);
    bool remove(qint64 id);

    static const QString& insertStatement();

private:
    TdmData& m_data;
};
