#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QImage>

#include <memory>

class PreparedReport;

// The pages of a prepared report as small pictures, each made when the list
// first shows it.
class PageThumbnails : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kWidth = 110;

    explicit PageThumbnails(QObject* parent = nullptr);
    void setReport(std::shared_ptr<const PreparedReport> report, int pages);
    void setPageCount(int pages);
    // After the page count is known the footers change: pictures are made again.
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const PreparedReport> m_report;
    int m_pages = 0;
    mutable QHash<int, QImage> m_cache;
};
