#pragma once

#include "charts/AnalyteExportDialog.h"

// The quality export of one kind of site collection (wells, surface-water stations). Item is the
// collection's layer item, its m_CollectionData the collection (Data); the collection keeps its
// export choices in a Record and its quality chart in Chart options (m_ParameterID, m_X0, m_X1),
// which give the default method and period. The kind says where each of these sits and which
// functions list the exported sites and write their sheets; the dialog itself is the same for all.
template <class Item, class Data, class Record, class Chart>
class SiteQualityReportDialog : public AnalyteExportDialog
{
public:
    struct Kind {
        Record Data::*record;
        Chart Data::*chart;
        // Where the record keeps each choice.
        int Record::*stored;
        int Record::*openFile;
        int Record::*selectedOnly;
        QString Record::*groupGUID;
        QStringList Record::*analyteNames;
        double Record::*from;
        double Record::*to;
        // The sites the workbook holds, in sheet order.
        QStringList (*siteIDs)(const Item& item);
        void (*writeSitesSheet)(SpreadsheetBook& book, const Data& data, const QStringList& siteIDs,
                                const ExportWorkbook::Formats& formats);
        // The names of the sites' sheets, one per id; the sheet added under a name (null: none).
        QStringList (*sheetNames)(const QStringList& siteIDs);
        SpreadsheetSheet* (*addSheet)(SpreadsheetBook& book, const QString& name);
        void (*writeSiteSheet)(SpreadsheetSheet* sheet, const Data& data, const QString& siteID,
                               const AnalyteExportChoice& choice, const ExportWorkbook::Formats& formats);
    };

    SiteQualityReportDialog(QWidget* parent, Qt::WindowFlags flags, const QString& title, int maxAnalytes,
                            const Kind& kind)
        : AnalyteExportDialog(parent, flags, title, maxAnalytes), m_Kind(kind)
    {
    }

    Item* m_StationItem = nullptr;              // set by the opener; not owned

protected:
    Data* stationData() const;
    bool hasCollection() const override;
    typename AnalyteExportDialog::SavedChoices savedChoices() const override;
    void storeChoices(const typename AnalyteExportDialog::SavedChoices& choices) override;
    QString chartMethodID() const override;
    double chartStart() const override;
    double chartEnd() const override;
    QStringList exportedSiteIDs() const override;
    void writeSitesSheet(SpreadsheetBook& book, const QStringList& siteIDs,
                         const ExportWorkbook::Formats& formats) override;
    QStringList siteSheetNames(const QStringList& siteIDs) const override;
    SpreadsheetSheet* addSiteSheet(SpreadsheetBook& book, const QString& name) override;
    void writeSiteSheet(SpreadsheetSheet* sheet, const QString& siteID, const AnalyteExportChoice& choice,
                        const ExportWorkbook::Formats& formats) override;

private:
    const Kind m_Kind;
};


// The members are defined out of the class and so not inline: each kind instantiates the dialog in
// its own source file, where the collection's types are complete, and declares the instance
// `extern template` in its header for everyone else.
template <class Item, class Data, class Record, class Chart>
Data* SiteQualityReportDialog<Item, Data, Record, Chart>::stationData() const
{
    return m_StationItem ? m_StationItem->m_CollectionData : nullptr;
}

template <class Item, class Data, class Record, class Chart>
bool SiteQualityReportDialog<Item, Data, Record, Chart>::hasCollection() const
{
    return stationData() != nullptr;
}

template <class Item, class Data, class Record, class Chart>
typename AnalyteExportDialog::SavedChoices SiteQualityReportDialog<Item, Data, Record, Chart>::savedChoices() const
{
    const Record& saved = stationData()->*m_Kind.record;
    typename AnalyteExportDialog::SavedChoices choices;
    choices.stored = saved.*m_Kind.stored != 0;
    choices.openFile = saved.*m_Kind.openFile;
    choices.selectedOnly = saved.*m_Kind.selectedOnly;
    choices.groupGUID = saved.*m_Kind.groupGUID;
    choices.analyteNames = saved.*m_Kind.analyteNames;
    choices.from = saved.*m_Kind.from;
    choices.to = saved.*m_Kind.to;
    return choices;
}

template <class Item, class Data, class Record, class Chart>
void SiteQualityReportDialog<Item, Data, Record, Chart>::storeChoices(const typename AnalyteExportDialog::SavedChoices& choices)
{
    Record& saved = stationData()->*m_Kind.record;
    saved.*m_Kind.analyteNames = choices.analyteNames;
    saved.*m_Kind.groupGUID = choices.groupGUID;
    saved.*m_Kind.from = choices.from;
    saved.*m_Kind.to = choices.to;
    saved.*m_Kind.openFile = choices.openFile;
    saved.*m_Kind.stored = choices.stored ? 1 : 0;
    saved.*m_Kind.selectedOnly = choices.selectedOnly;
}

template <class Item, class Data, class Record, class Chart>
QString SiteQualityReportDialog<Item, Data, Record, Chart>::chartMethodID() const
{
    return (stationData()->*m_Kind.chart).m_ParameterID;
}

template <class Item, class Data, class Record, class Chart>
double SiteQualityReportDialog<Item, Data, Record, Chart>::chartStart() const
{
    return (stationData()->*m_Kind.chart).m_X0;
}

template <class Item, class Data, class Record, class Chart>
double SiteQualityReportDialog<Item, Data, Record, Chart>::chartEnd() const
{
    return (stationData()->*m_Kind.chart).m_X1;
}

template <class Item, class Data, class Record, class Chart>
QStringList SiteQualityReportDialog<Item, Data, Record, Chart>::exportedSiteIDs() const
{
    return m_Kind.siteIDs(*m_StationItem);
}

template <class Item, class Data, class Record, class Chart>
void SiteQualityReportDialog<Item, Data, Record, Chart>::writeSitesSheet(SpreadsheetBook& book, const QStringList& siteIDs,
                                                                  const ExportWorkbook::Formats& formats)
{
    m_Kind.writeSitesSheet(book, *stationData(), siteIDs, formats);
}

template <class Item, class Data, class Record, class Chart>
QStringList SiteQualityReportDialog<Item, Data, Record, Chart>::siteSheetNames(const QStringList& siteIDs) const
{
    return m_Kind.sheetNames(siteIDs);
}

template <class Item, class Data, class Record, class Chart>
SpreadsheetSheet* SiteQualityReportDialog<Item, Data, Record, Chart>::addSiteSheet(SpreadsheetBook& book, const QString& name)
{
    return m_Kind.addSheet(book, name);
}

template <class Item, class Data, class Record, class Chart>
void SiteQualityReportDialog<Item, Data, Record, Chart>::writeSiteSheet(SpreadsheetSheet* sheet, const QString& siteID,
                                                                 const AnalyteExportChoice& choice,
                                                                 const ExportWorkbook::Formats& formats)
{
    m_Kind.writeSiteSheet(sheet, *stationData(), siteID, choice, formats);
}
