/*
 * Runs the t_TPrec insert, rename, replace and delete through the data module's execute and
 * deleteByKey, binding each value as a named parameter and returning the module's result.
 */
#include "archive/ScanImageService.h"

#include "db/DataModule.h"

namespace {

const QString kInsert = QStringLiteral(
    "insert into t_TPrec(F_mainID,F_fileExt,F_HTimage,F_fileName)Values(:mainID,:fileExt,:HTimage,:fileName)");

}

const QString& ScanImageService::insertStatement()
{
    return kInsert;
}

bool ScanImageService::add(qint64 groupKey, const QString& name, const QString& extension, const QByteArray& picture)
{
    // The name and extension are stored as the caller gives them, without trimming or
    // lower-casing.
    return m_data.execute(kInsert, {{QStringLiteral("mainID"), groupKey},
                                    {QStringLiteral("fileExt"), extension},
                                    {QStringLiteral("HTimage"), picture},
                                    {QStringLiteral("fileName"), name}});
}

bool ScanImageService::rename(qint64 id, const QString& name)
{
    return m_data.execute(QStringLiteral("update t_TPrec set F_fileName = :fileName where F_ID = :ID"),
                          {{QStringLiteral("fileName"), name}, {QStringLiteral("ID"), id}});
}

bool ScanImageService::replace(qint64 id, const QString& name, const QString& extension, const QByteArray& picture)
{
    // Unlike rename, all three columns are rewritten, so the extension always matches the new
    // content.
    return m_data.execute(
        QStringLiteral("update t_TPrec set F_fileName = :fileName,F_fileExt = :fileExt,F_HTimage = :HTimage where F_ID = :ID"),
        {{QStringLiteral("fileName"), name},
         {QStringLiteral("fileExt"), extension},
         {QStringLiteral("HTimage"), picture},
         {QStringLiteral("ID"), id}});
}

bool ScanImageService::remove(qint64 id)
{
    // The row is removed by its key value alone.
    return m_data.deleteByKey(QStringLiteral("t_TPrec"), id);
}
