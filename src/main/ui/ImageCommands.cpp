/*
 * Performs the picture commands for the current archive: add, view with save-as, rename and
 * delete. Each command works from the selected tile. selectedRow locates that tile's row in the
 * images query and reports an empty list or a missing selection. Database writes go through the
 * service. Add, replace and delete then reopen the query and rebuild the tiles, while a rename
 * updates the row and the tile caption in place.
 */
#include "main/ui/ImageCommands.h"

#include "archive/ArchiveKey.h"
#include "archive/ArchiveTexts.h"
#include "archive/PictureFormat.h"
#include "archive/ui/PictureCodec.h"
#include "archive/ui/TfrmImageDisp.h"
#include "db/Record.h"
#include "db/RecordChecks.h"
#include "db/Utilities.h"
#include "db/ui/TDLGeditCurList.h"
#include "main/DetailQueries.h"
#include "main/DetailTexts.h"
#include "main/ui/ImageTiles.h"
#include "platform/FileChooser.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFileInfo>

namespace {

// These are the images table's name, extension and picture-data columns.
const QString kName = QStringLiteral("F_FileName");
const QString kExtension = QStringLiteral("F_FileExt");
const QString kPicture = QStringLiteral("F_HTimage");

}

ImageCommands::ImageCommands(TdmData& data, DetailQueries& queries, ImageTiles& tiles,
                             std::function<ArchiveKey()> currentArchive, QWidget* window)
    : m_queries(queries), m_tiles(tiles), m_service(data), m_currentArchive(std::move(currentArchive)),
      m_window(window)
{
}

void ImageCommands::rebuild()
{
    // The query is opened again before the tiles are built, so the tiles show what is stored.
    m_queries.open(DetailKind::Images);
    buildTiles();
}

void ImageCommands::buildTiles()
{
    m_tiles.build(m_queries.rows(DetailKind::Images));
}

std::optional<int> ImageCommands::selectedRow(const QString& noRows, int noRowsKind, const QString& noTile)
{
    Query& images = m_queries.rows(DetailKind::Images);
    if (images.isEmpty()) {
        ShowMess(noRows, noRowsKind);
        return std::nullopt;
    }
    const qint64 id = m_tiles.selectedId();
    // The tile's id must be positive and found in the query. Locating it also makes that row
    // current, and the callers then read fields from it.
    if (id <= 0 || !images.locate(QStringLiteral("F_ID"), id)) {
        ShowMess(noTile, MessNotice);
        return std::nullopt;
    }
    return images.currentRow();
}

QString ImageCommands::askName(const QString& proposal)
{
    TDLGeditCurList dialog(m_window);
    dialog.setPrompt(DetailTexts::kPictureNamePrompt);
    const QString name = dialog.enterName(proposal);
    // A blank or whitespace-only name counts as cancelled.
    if (name.trimmed().isEmpty())
        return {};
    // A scratch record of the images table checks that the name fits its column before anything is
    // written.
    Record record(RecordTables::images());
    record.set(kName, name);
    if (const auto refused = RecordChecks::tooWide(record, {kName})) {
        ShowMess(refused->message, refused->messageKind);
        return {};
    }
    return name;
}

void ImageCommands::add()
{
    const QString path = FileChooserSeam::get().openFile(QStringLiteral("打开"), PictureFormat::openFilter(), QString());
    // Cancelling the file dialog still rebuilds the tiles.
    if (path.isEmpty()) {
        buildTiles();
        return;
    }
    const QString extension = Utilities::extensionOf(path);
    // Only stored picture types are accepted, judged by the file's extension.
    if (!PictureFormat::isStoredType(extension)) {
        ShowMess(DetailTexts::pictureTypeNotStored(extension), MessRefusal);
        return;
    }
    // Stored as the file holds it, once it is known to hold a whole picture.
    const QByteArray picture = PictureCodec::readFile(path);
    // The file must decode as its extension's format, but the bytes are stored as read and not
    // re-encoded.
    if (PictureCodec::decode(picture, PictureFormat::ofName(extension)).isNull()) {
        ShowMess(ArchiveTexts::pictureUnreadable(QDir::toNativeSeparators(path)), MessFailure);
        return;
    }
    // The proposed name is the file path up to its first dot.
    const QString name = askName(Utilities::nameBeforeFirstDot(path));
    if (name.isEmpty())
        return;
    // The picture joins the current archive's group.
    m_service.add(m_currentArchive().groupKey, name, extension, picture);
    rebuild();
}

void ImageCommands::view()
{
    const auto row = selectedRow(DetailTexts::nothingToModify(DetailKind::Images), MessFailure, DetailTexts::kNoTileToModify);
    if (!row)
        return;
    const Query& images = m_queries.rows(DetailKind::Images);
    const qint64 id = images.fieldValue(QStringLiteral("F_ID")).toLongLong();
    const QString extension = images.fieldText(kExtension);
    const QString name = images.fieldText(kName) + extension;
    // A type that is not stored gives a null image to the viewer.
    const QImage picture = PictureFormat::isStoredType(extension)
        ? PictureCodec::decode(images.bytes(*row, images.fieldIndex(kPicture)), PictureFormat::ofName(extension))
        : QImage();

    const TfrmImageDisp::Result result = TfrmImageDisp::show(name, picture, m_window);
    // Only the file name part of the viewer's result is compared and stored.
    const QString returned = QFileInfo(result.name).fileName();
    // Nothing is stored unless the viewer saved under a name other than the present one.
    if (!result.saved || returned == name)
        return;
    if (result.picture.isNull()) {
        ShowMess(DetailTexts::kClearedPictureNotStored, MessNotice);
        return;
    }
    // The new name's extension decides the format, and it must be a stored type.
    const QString newExtension = Utilities::extensionOf(returned);
    if (!PictureFormat::isStoredType(newExtension)) {
        ShowMess(DetailTexts::pictureTypeNotStored(newExtension), MessRefusal);
        return;
    }
    // Unlike add, the picture is re-encoded in the new format before replacing the row.
    m_service.replace(id, Utilities::nameBeforeFirstDot(returned), newExtension,
                      PictureCodec::encode(result.picture, PictureFormat::ofName(newExtension)));
    rebuild();
    // The rebuild drops the selection, so the replaced picture's tile is selected again.
    m_tiles.selectId(id);
}

void ImageCommands::rename()
{
    const auto row = selectedRow(DetailTexts::kNoPictureToRename, MessFailure, DetailTexts::kNoTileToRename);
    if (!row)
        return;
    Query& images = m_queries.rows(DetailKind::Images);
    const QString present = images.fieldText(kName);
    const QString name = askName(present);
    // An unchanged name writes nothing.
    if (name.isEmpty() || name == present)
        return;
    const qint64 id = images.fieldValue(QStringLiteral("F_ID")).toLongLong();
    if (!m_service.rename(id, name))
        return;
    // After a successful rename, the row and the tile caption are updated in place without a
    // requery.
    images.setValue(*row, images.fieldIndex(kName), name);
    m_tiles.setCaption(id, name);
}

void ImageCommands::remove()
{
    const auto row = selectedRow(DetailTexts::kNoPictureToDelete, MessFailure, DetailTexts::kNoTileToDelete);
    if (!row)
        return;
    const Query& images = m_queries.rows(DetailKind::Images);
    if (ShowMess(DetailTexts::deletePictureQuestion(images.fieldText(kName)), MessQuestion) == MessNo)
        return;
    // The query and tiles are rebuilt only when the delete succeeded.
    if (m_service.remove(images.fieldValue(QStringLiteral("F_ID")).toLongLong()))
        rebuild();
}
