/*
 * Shows a multi-site Piper diagram over a collection layer, built on CollectionPiperFrame, which
 * finds the collection, looks up a site's record by its canonical key and holds the family table.
 * Its rows are the ids whose record is both Selected and Displayed. Each row is filled from its
 * record, and edits to a row are written back into that same record, so the choices live with the
 * collection. A family's subclass supplies only the identity columns and the site number.
 */
#pragma once

#include "layers/chemistry/CollectionPiperFrame.h"
#include "layers/chemistry/XPiperDiagramDialog.h"

#include <QColor>
#include <QStringList>
#include <QVariant>

// The multiple-site Piper diagram of a collection layer (wells, surface-water stations): its rows
// are the collection's selected, displayed sites, and a row's choices (shown, highlight, colour,
// symbol, comment) are kept in the site's record. The identity columns stay the family's.
template <class Item, class Collection, class Record>
class CollectionPiperDialog : public CollectionPiperFrame<XPiperDiagramDialog, Item, Collection, Record>
{
protected:
    using Frame = CollectionPiperFrame<XPiperDiagramDialog, Item, Collection, Record>;
    using SiteRow = XPiperDiagramDialog::SiteRow;
    using SiteValue = XPiperDiagramDialog::SiteValue;

    CollectionPiperDialog(QWidget* parent, Item* item, Qt::WindowFlags flags, const typename Frame::Family& family);

    // The identity columns of a site's row, its id first.
    virtual QStringList siteIdentity(const QString& id, const Record& record) const = 0;
    // The site's number as the rows show it.
    virtual int siteNumber(const Record& record) const = 0;

    QStringList setupDownloads(const QString& pickedID) const override;
    QStringList listedSiteIDs() const override;
    bool siteRow(const QString& siteID, SiteRow* row) const override;
    void storeSiteValue(const QString& siteID, SiteValue what, const QVariant& value) override;
    bool sitePosition(const QString& siteID, double* x, double* y) const override;
};

template <class Item, class Collection, class Record>
CollectionPiperDialog<Item, Collection, Record>::CollectionPiperDialog(QWidget* parent, Item* item,
    Qt::WindowFlags flags, const typename Frame::Family& family)
    : Frame(parent, item, flags, family)
{
}

template <class Item, class Collection, class Record>
QStringList CollectionPiperDialog<Item, Collection, Record>::setupDownloads(const QString& pickedID) const
{
    // Only the picked site is downloaded; the list holds that id alone, even when it is empty.
    return { pickedID };
}

template <class Item, class Collection, class Record>
QStringList CollectionPiperDialog<Item, Collection, Record>::listedSiteIDs() const
{
    // The ids are the map's keys as stored and come in QMap's ascending key order; with no
    // collection the list is empty.
    QStringList ids;
    if (Collection* data = this->collection()) {
        const QMap<QString, Record>& records = data->*this->m_Family.records;
        for (auto it = records.cbegin(); it != records.cend(); ++it) {
            if (it->Selected && it->Displayed)
                ids << it.key();
        }
    }
    return ids;
}

template <class Item, class Collection, class Record>
bool CollectionPiperDialog<Item, Collection, Record>::siteRow(const QString& siteID, SiteRow* row) const
{
    const Record* site = this->collectionSite(siteID);
    if (!site)
        return false;
    // The row's id is the record's number from siteNumber, not the map key, and the identity
    // columns are built from that number's text.
    const QString id = QString::number(siteNumber(*site));
    row->id = id;
    row->identity = siteIdentity(id, *site);
    row->shown = site->PiperShown != 0;
    row->highlighted = site->PiperHighlight != 0;
    row->color = site->PiperColor;
    row->symbolKind = site->PiperSymbol;
    row->comment = site->PiperComment;
    return true;
}

template <class Item, class Collection, class Record>
void CollectionPiperDialog<Item, Collection, Record>::storeSiteValue(const QString& siteID, SiteValue what,
    const QVariant& value)
{
    Record* site = this->collectionSite(siteID);
    // An id with no record is ignored, so nothing is stored.
    if (!site)
        return;
    switch (what) {
    // Flags are stored as 0 or 1 whatever nonzero value arrives; for example, 5 is stored as 1.
    case XPiperDiagramDialog::ShownValue: site->PiperShown = value.toInt() != 0 ? 1 : 0; break;
    case XPiperDiagramDialog::HighlightValue: site->PiperHighlight = value.toInt() != 0 ? 1 : 0; break;
    case XPiperDiagramDialog::ColorValue: site->PiperColor = value.value<QColor>(); break;
    case XPiperDiagramDialog::SymbolValue: site->PiperSymbol = value.toInt(); break;
    case XPiperDiagramDialog::CommentValue: site->PiperComment = value.toString(); break;
    }
}

template <class Item, class Collection, class Record>
bool CollectionPiperDialog<Item, Collection, Record>::sitePosition(const QString& siteID, double* x, double* y) const
{
    const Record* site = this->collectionSite(siteID);
    // With no record, false is returned and x and y are left untouched.
    if (!site)
        return false;
    *x = site->MapX;
    *y = site->MapY;
    return true;
}
