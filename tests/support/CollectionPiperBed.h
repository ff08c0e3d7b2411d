#pragma once

#include "support/ImagePixels.h"
#include "support/MenuProbe.h"
#include "support/PaintCounter.h"
#include "support/PromptRecorder.h"
#include "support/Screenshot.h"
#include "support/SharedMainWindow.h"
#include "support/SqliteFile.h"
#include "support/TestTimePeriod.h"

#include "app/GAppData.h"
#include "canvas/XCanvas3D.h"
#include "charts/XPiperViewerDialog.h"
#include "charts/XTabWidget.h"
#include "charts/XTableWidget.h"
#include "framework/XDialogSettings.h"
#include "layers/chemistry/XIndividualSitePiperPlot.h"
#include "layers/chemistry/XPiperPlot.h"
#include "layers/wellcharts/GWPiperModel.h"
#include "service/DBPiperDiagramData.h"
#include "service/ZTimePeriod.h"
#include "shell/Mainform.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// What the tests of a site collection's two Piper dialogs (the multiple-site and the single-site one)
// in a shown main window share, for wells and surface-water stations alike: the local data service
// with the demo user signed in, one main window for the test program with a collection of four sites
// added per function (the first two selected), a prompt recorder per function; the dialogs opened on
// a picked site, the sites they list, the service's sample fetches and usage-log lines; and the cases
// both families pass the same way. A test class derives from it besides QObject.
//
// Family describes what differs, with these members:
//   Service, Item, Collection, Record, MultiDialog, SingleDialog   the types of the family
//   siteIDs()                      four demo sites with major-ion samples, in the order of their rows
//   prepareProject(service)        after the demo sign-in: the lookup lists the collection needs
//   offerSites(service, ids)       "Add..." chooses the sites from now on; withdrawSites() undoes it
//   addCollection(service, ids)    runs "Add..."; the new collection, null when none was made
//   folder(app)                    the folder the collections are added to
//   records(data)                  the collection's site records by id
//   sampleSettings(data)           the single-site dialog's settings of the samples
//   pickedSite(item)               the pick on this layer
//   multi(item), single(item)      the item's open dialogs; showMulti(item), showSingle(item) open them
//   siteData(dialog, id), setCurrentSite(dialog, id, force)   the dialogs' own names for these
//   selectSite, deselectSite, removeSite(item, id)            the per-site menu's actions
//   setTimePeriod(item, periodID)  the collection's folder takes the period
//   sampleOperation()              the service's operation that counts a site's samples
//   menuEntries(), singleTitle(), multiTitle()   the "Piper Diagram" entries, the titles (%1 the name)
//   singleUsage(), multiUsage()    the usage-log tags of the two openings
//   picturePrefix()                the start of the saved pictures' names
template <class Family>
class CollectionPiperBed
{
protected:
    using Item = typename Family::Item;
    using Collection = typename Family::Collection;
    using Record = typename Family::Record;
    using MultiDialog = typename Family::MultiDialog;
    using SingleDialog = typename Family::SingleDialog;

    // Starts the service, signs the demo user in with the family's lists, adds period 999 (every
    // date) and offers the four sites to "Add...".
    void startService()
    {
        QString error;
        QVERIFY2(m_Service.start(&error), qPrintable(error));
        m_Service.signInDemo();
        Family::prepareProject(m_Service);
        TestTimePeriod::add(*m_Service.app, AllDates, 0.0, 1e15);
        Family::offerSites(m_Service, m_SiteIDs);
    }

    void stopService()
    {
        m_Item = nullptr;
        m_Window = nullptr;
        m_Windows.close();
        Family::withdrawSites();
    }

    // No saved dialog settings, period 999 current, no pick, a fresh prompt recorder, the main window
    // shown (the one of the function before when there is one) and the collection of the four sites
    // added with the first two selected.
    void openCollection()
    {
        QSettings(XDialogSettings::fileName(), QSettings::IniFormat).clear();
        m_Service.app->m_TimePeriodID = AllDates;
        m_Service.app->m_SelectedItem = nullptr;
        m_Service.app->m_SelectedFeatureID.clear();
        m_Prompts = std::make_unique<PromptRecorder>();
        m_Window = &m_Windows.show(*m_Service.app);
        m_Item = Family::addCollection(m_Service, m_SiteIDs);
        QVERIFY(m_Item);
        QCOMPARE(records().size(), m_SiteIDs.size());
        for (const QString& id : m_SiteIDs.mid(0, 2))
            data()->SetSiteSelected(id, true);
    }

    // Removes the collection and brings the window back to its start (SharedMainWindow::empty).
    void closeCollection()
    {
        m_Item = nullptr;
        m_Windows.empty(*m_Service.app, { Family::folder(*m_Service.app) });
        m_Prompts.reset();
    }

    Collection* data() const { return m_Item->m_CollectionData; }
    QMap<QString, Record>& records() const { return Family::records(*data()); }
    Record& site(const QString& id) const { return records()[id]; }

    void pickSite(const QString& id)
    {
        // The collection draws its sites, and so keeps a pick, only at a close enough scale.
        const Record& picked = site(id);
        m_Service.app->m_Canvas->jumpTo(picked.MapX, picked.MapY, 2000.0);
        m_Item->FeaturePicked(id, -1);
    }

    MultiDialog* openMulti(const QString& picked)
    {
        pickSite(picked);
        Family::showMulti(*m_Item);
        // A dialog opened without a picked site stays empty: only a built one counts.
        MultiDialog* dialog = Family::multi(*m_Item);
        return dialog && dialog->m_ControlTable ? dialog : nullptr;
    }

    SingleDialog* openSingle(const QString& picked)
    {
        pickSite(picked);
        Family::showSingle(*m_Item);
        SingleDialog* dialog = Family::single(*m_Item);
        return dialog && dialog->m_ControlTable ? dialog : nullptr;
    }

    // The sites of the multiple-site dialog's rows, in row order.
    QStringList listedSites() const
    {
        QStringList ids;
        MultiDialog* dialog = Family::multi(*m_Item);
        for (int row = 0; dialog && row < dialog->m_ControlTable->rowCount(); ++row)
            ids << dialog->getSiteID(row);
        return ids;
    }

    // How often the service was asked for a site's samples (its request log).
    int sampleFetches(const QString& id) const
    {
        return m_Service.service.operationsReceiving(id).count(Family::sampleOperation());
    }

    // The usage-log lines ending in the tag.
    int usageLines(const QString& tag) const
    {
        return SqliteFile::rows(m_Service.service.databaseFile(QStringLiteral("Quorvel")),
            QStringLiteral("select LogMessage from RunTimeLog where LogMessage like '%%1'").arg(tag))
            .size();
    }

    // The site menu's "Piper Diagram" entries open both dialogs, each logged once, titled with the
    // collection's name, shown without being modal in the main window; a second opening shows the
    // same dialogs; they follow the layer's visibility, are deleted after their closing, and the
    // item takes its open dialogs along.
    void verifyMenuOpensBothDialogs()
    {
        pickSite(m_SiteIDs.at(0));
        QCOMPARE(Family::pickedSite(*m_Item), m_SiteIDs.at(0));
        const int singleLogged = usageLines(Family::singleUsage());
        const int multiLogged = usageLines(Family::multiUsage());
        const QStringList expectedEntries = Family::menuEntries();
        for (const QString& entry : expectedEntries) {
            QStringList entries;
            bool icon = false;
            MenuProbe::whileOpen([&](QMenu* menu) {
                for (QAction* action : menu->actions()) {
                    if (action->text() != QStringLiteral("Piper Diagram"))
                        continue;
                    icon = !action->icon().isNull();
                    for (QAction* sub : action->menu()->actions())
                        entries << sub->text();
                    MenuProbe::findAction(action->menu(), entry)->trigger();
                }
            });
            m_Item->mapFeatureMenu(m_SiteIDs.at(0));
            QCoreApplication::processEvents();
            QVERIFY(icon);
            QCOMPARE(entries, expectedEntries);
        }
        const QString name = data()->m_Name;
        QPointer<SingleDialog> single = Family::single(*m_Item);
        QPointer<MultiDialog> multi = Family::multi(*m_Item);
        QVERIFY(single && multi);
        QVERIFY(single->m_ControlTable && multi->m_ControlTable);
        QCOMPARE(single->windowTitle(), Family::singleTitle().arg(name));
        QCOMPARE(multi->windowTitle(), Family::multiTitle().arg(name));
        QCOMPARE(single->parentWidget(), static_cast<QWidget*>(m_Window));
        QCOMPARE(multi->parentWidget(), static_cast<QWidget*>(m_Window));
        QVERIFY(single->isVisible() && multi->isVisible() && !multi->isModal() && !single->isModal());
        QCOMPARE(usageLines(Family::singleUsage()), singleLogged + 1);
        QCOMPARE(usageLines(Family::multiUsage()), multiLogged + 1);

        // A second opening shows the same dialogs.
        Family::showMulti(*m_Item);
        Family::showSingle(*m_Item);
        QCOMPARE(Family::multi(*m_Item), multi.data());
        QCOMPARE(Family::single(*m_Item), single.data());

        // The dialogs follow the layer's visibility and are deleted after their closing.
        m_Item->Hide(false);
        QVERIFY(!single->isVisible() && !multi->isVisible());
        m_Item->Show(false);
        QVERIFY(single->isVisible() && multi->isVisible());
        multi->close();
        QVERIFY(!Family::multi(*m_Item));
        QVERIFY(multi);
        QTRY_VERIFY(!multi);
        single->OK_Clicked();
        QVERIFY(!Family::single(*m_Item));
        QTRY_VERIFY(!single);
        // The item takes its open dialogs along.
        QPointer<MultiDialog> again = openMulti(m_SiteIDs.at(0));
        QPointer<SingleDialog> singleAgain = openSingle(m_SiteIDs.at(0));
        QVERIFY(again && singleAgain);
        delete m_Item;
        m_Item = nullptr;
        QVERIFY(!again && !singleAgain);
    }

    // Setting up the multiple-site dialog fetches only the picked site's samples; the plot fetches
    // the others.
    void verifySetUpFetchesPickedSite()
    {
        pickSite(m_SiteIDs.at(0));
        const int pickedFetches = sampleFetches(m_SiteIDs.at(0));
        const int otherFetches = sampleFetches(m_SiteIDs.at(1));
        MultiDialog setUp(nullptr, m_Item, Qt::WindowFlags());
        QVERIFY(setUp.m_ControlTable);
        QCOMPARE(sampleFetches(m_SiteIDs.at(0)), pickedFetches + 1);
        QCOMPARE(sampleFetches(m_SiteIDs.at(1)), otherFetches);
    }

    // The operation ("select one", "deselect one", "band", "select all" or "deselect all") changes
    // the selection; the rows follow it, listed being indexes into the four sites in row order.
    void verifyMultiFollowsSelection(const QString& operation, const QStringList& listed)
    {
        MultiDialog* dialog = openMulti(m_SiteIDs.at(0));
        QVERIFY(dialog);
        // The first site's samples are kept whatever leaves the table.
        DBPiperDiagramData* kept = dialog->m_SiteDataCache.value(m_SiteIDs.at(0));
        QVERIFY(kept);
        PaintCounter paints(dialog->m_Plot);
        if (operation == "select one") {
            Family::selectSite(*m_Item, m_SiteIDs.at(2));
            // The newly selected site's row becomes current.
            QCOMPARE(dialog->getSiteID(dialog->m_ControlTable->currentRow()), m_SiteIDs.at(2));
        } else if (operation == "deselect one") {
            Family::deselectSite(*m_Item, m_SiteIDs.at(0));
        } else if (operation == "band") {
            const Record& inBand = site(m_SiteIDs.at(3));
            m_Item->selectSites(inBand.MapX - 1.0, inBand.MapX + 1.0, inBand.MapY - 1.0, inBand.MapY + 1.0);
        } else if (operation == "select all") {
            m_Item->SelectAll();
        } else {
            m_Item->DeselectAll();
        }
        QStringList expected;
        for (const QString& index : listed)
            expected << m_SiteIDs.at(index.toInt());
        QCOMPARE(listedSites(), expected);
        QCOMPARE(dialog->m_SiteDataCache.value(m_SiteIDs.at(0)), kept);
        const int fetches = sampleFetches(m_SiteIDs.at(0));
        QCOMPARE(Family::siteData(*dialog, m_SiteIDs.at(0)), kept);
        QCOMPARE(sampleFetches(m_SiteIDs.at(0)), fetches);
        QCOMPARE(dialog->pbExport->isEnabled(), !expected.isEmpty());
        QCOMPARE(dialog->pbSave->isEnabled(), !expected.isEmpty());
        // The item repainted the plot, which fetches the listed sites' samples as it paints.
        QTRY_VERIFY(paints.paints > 0);
        for (const QString& id : expected)
            QVERIFY2(dialog->m_SiteDataCache.contains(id), qPrintable(id));
        QVERIFY(!dialog->m_Plot->grab().isNull());
        QVERIFY(m_Prompts->texts().isEmpty());
    }

    // The first site removed from the display by its menu ("one") or the two selected ones
    // ("selected"): their rows and samples go and the plot is repainted; only the single removal
    // empties the Data tab.
    void verifyRemovalFromDisplay(const QString& operation, bool dataTabEmptied)
    {
        MultiDialog* dialog = openMulti(m_SiteIDs.at(0));
        QVERIFY(dialog);
        QVERIFY(!dialog->m_Plot->grab().isNull());
        QVERIFY(dialog->m_SiteDataCache.contains(m_SiteIDs.at(1)));
        const int shownSamples = dialog->m_DataModel->rowCount();
        const QString shownLabel = dialog->m_DataLabel->text();
        QVERIFY(shownSamples > 0 && !shownLabel.isEmpty());
        PaintCounter paints(dialog->m_Plot);
        QStringList gone;
        m_Prompts->buttonAnswers.enqueue(QMessageBox::Yes);
        if (operation == "one") {
            Family::removeSite(*m_Item, m_SiteIDs.at(0));
            gone << m_SiteIDs.at(0);
        } else {
            m_Item->RemoveSelectedStations();
            gone = m_SiteIDs.mid(0, 2);
        }
        QStringList left = m_SiteIDs.mid(0, 2);
        for (const QString& id : gone)
            left.removeAll(id);
        QCOMPARE(listedSites(), left);
        // The plot is repainted without the removed sites.
        QTRY_VERIFY(paints.paints > 0);
        for (const QString& id : gone) {
            // Removed sites' samples are dropped: asking for them fetches them again.
            QVERIFY2(!dialog->m_SiteDataCache.contains(id), qPrintable(id));
            const int fetches = sampleFetches(id);
            QVERIFY(Family::siteData(*dialog, id));
            QCOMPARE(sampleFetches(id), fetches + 1);
        }
        if (dataTabEmptied) {
            QCOMPARE(dialog->m_DataModel->rowCount(), 0);
            QVERIFY(dialog->m_DataLabel->text().isEmpty());
        } else {
            QCOMPARE(dialog->m_DataModel->rowCount(), shownSamples);
            QCOMPARE(dialog->m_DataLabel->text(), shownLabel);
        }
    }

    // A period up to the middle sample's date narrows both dialogs' samples without fetching them
    // again; the plots are repainted only while the collection is checked.
    void verifyPeriodChangeRefreshesBothDialogs(bool checked)
    {
        const QString id = m_SiteIDs.at(0);
        MultiDialog* multi = openMulti(id);
        SingleDialog* single = openSingle(id);
        QVERIFY(multi && single);
        const DBPiperDiagramData* multiData = multi->m_SiteDataCache.value(id);
        const DBPiperDiagramData* singleData = single->m_SiteDataCache.value(id);
        QVERIFY(multiData && singleData);
        const int all = int(singleData->m_Records.size());
        QVERIFY(all > 2);
        QCOMPARE(single->m_ControlTable->rowCount(), all);
        QCOMPARE(single->m_DataModel->rowCount(), all);
        QCOMPARE(multi->m_DataModel->rowCount(), all);

        // A period up to the middle sample's date.
        std::vector<double> dates;
        for (const SampleResultForPiperDiagram& sample : singleData->m_Records)
            dates.push_back(sample.SampleDateTime);
        int inPeriod = 0;
        const ZTimePeriod* half =
            TestTimePeriod::addUpToMiddle(*m_Service.app, 990 + (checked ? 1 : 0), dates, &inPeriod);
        QVERIFY(inPeriod < all);

        if (!checked)
            m_Item->setCheckState(0, Qt::Unchecked);
        QCoreApplication::processEvents();
        PaintCounter multiPaints(multi->m_Plot);
        PaintCounter singlePaints(single->m_Plot);
        const int fetches = sampleFetches(id);
        m_Service.app->m_TimePeriodID = half->m_TimePeriodID;
        Family::setTimePeriod(*m_Item, half->m_TimePeriodID);
        QCoreApplication::processEvents();

        QCOMPARE(single->m_ControlTable->rowCount(), inPeriod);
        QCOMPARE(single->m_DataModel->rowCount(), inPeriod);
        QCOMPARE(multi->m_DataModel->rowCount(), inPeriod);
        // No new fetch: the same retrievers.
        QCOMPARE(multi->m_SiteDataCache.value(id), multiData);
        QCOMPARE(single->m_SiteDataCache.value(id), singleData);
        QCOMPARE(sampleFetches(id), fetches);
        if (checked) {
            QTRY_VERIFY(multiPaints.paints > 0);
            QTRY_VERIFY(singlePaints.paints > 0);
        } else {
            QCOMPARE(multiPaints.paints, 0);
            QCOMPARE(singlePaints.paints, 0);
        }
        m_Service.app->m_TimePeriodID = AllDates;
    }

    // With both dialogs open on the site: forced, each shows label (%1 the site's id) above "Data";
    // unforced, the single-site dialog does not load the site it shows again.
    void verifyDataLabels(const QString& id, const QString& label)
    {
        MultiDialog* multi = Family::multi(*m_Item);
        SingleDialog* single = Family::single(*m_Item);
        QVERIFY(multi && single);
        Family::setCurrentSite(*multi, id, true);
        Family::setCurrentSite(*single, id, true);
        QCOMPARE(multi->m_DataLabel->text(), label.arg(id));
        QCOMPARE(single->m_DataLabel.text(), label.arg(id));
        // Unforced, the site already shown is not loaded again.
        single->m_DataLabel.clear();
        Family::setCurrentSite(*single, id, false);
        QVERIFY(single->m_DataLabel.text().isEmpty());
    }

    // A ramp chosen in either dialog marks the project modified and colours the sites (multiple)
    // or the site's samples, kept for a dialog opened again (single).
    void verifyRampMarksModified(bool multiple)
    {
        const QString id = m_SiteIDs.at(0);
        XPiperViewerDialog* dialog = multiple ? static_cast<XPiperViewerDialog*>(openMulti(id)) : openSingle(id);
        QVERIFY(dialog);
        m_Service.app->m_Modified = false;
        dialog->cbSymbolColor->setCurrentIndex(7);
        emit dialog->cbSymbolColor->activated(7);
        QVERIFY(m_Service.app->m_Modified);
        if (multiple) {
            // Both sites take the ramp's first and middle colours.
            QCOMPARE(site(m_SiteIDs.at(0)).PiperColor, dialog->GetSymbolColors(0, 2));
            QCOMPARE(site(m_SiteIDs.at(1)).PiperColor, dialog->GetSymbolColors(1, 2));
            return;
        }
        // The site keeps the choice for its samples, in the saved record's carried integer.
        QCOMPARE(site(id).m_PiperColorRamp, 7);
        SingleDialog* single = Family::single(*m_Item);
        const QString first = single->SampleIdOfRow(0);
        QCOMPARE(Family::sampleSettings(*data()).value(first).m_Color,
            dialog->GetSymbolColors(0, single->m_ControlTable->rowCount()));
        // A dialog opened again for the site takes its ramp back.
        single->OK_Clicked();
        QTRY_VERIFY(!Family::single(*m_Item));
        SingleDialog* again = openSingle(id);
        QVERIFY(again);
        QCOMPARE(again->cbSymbolColor->currentIndex(), 7);
    }

    // Both dialogs with every site selected: each listed site's colour is in the diagram; the
    // pictures are saved under the family's prefix.
    void verifyScreenshot()
    {
        MultiDialog* multi = openMulti(m_SiteIDs.at(0));
        QVERIFY(multi);
        m_Item->SelectAll();
        SingleDialog* single = openSingle(m_SiteIDs.at(0));
        QVERIFY(single);
        multi->resize(1000, 640);
        single->resize(1000, 640);
        QCoreApplication::processEvents();
        const QImage multiImage = multi->grab().toImage();
        const QImage singleImage = single->grab().toImage();
        QVERIFY(!multiImage.isNull() && !singleImage.isNull());
        // Every listed site's colour is in the diagram.
        const QImage plot = multi->m_Plot->grab().toImage();
        QCOMPARE(listedSites(), m_SiteIDs);
        for (const QString& id : listedSites()) {
            const QRgb colour = site(id).PiperColor.rgb();
            QVERIFY2(ImagePixels::contains(plot, colour), qPrintable(id));
        }
        const QString prefix = Family::picturePrefix();
        saveScreenshot(multiImage, prefix + QStringLiteral("-multiple.png"));
        saveScreenshot(singleImage, prefix + QStringLiteral("-single.png"));
        single->m_ViewTabs->m_TabWidget->setCurrentIndex(1);
        saveScreenshot(single, prefix + QStringLiteral("-single-data.png"));
    }

    enum : int { AllDates = 999 };  // the period of every date, current unless a test says otherwise

    typename Family::Service m_Service;
    SharedMainWindow m_Windows;
    Mainform* m_Window = nullptr;
    std::unique_ptr<PromptRecorder> m_Prompts;
    QTemporaryDir m_Folder;
    const QStringList m_SiteIDs = Family::siteIDs();
    Item* m_Item = nullptr;
};
