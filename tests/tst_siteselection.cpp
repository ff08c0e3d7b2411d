// The selection frames every site layer shares: the pick a selection keeps
// and hands back (a pick of another layer stays that layer's, also when a
// site here has its id), the single-site deselection and its fall-back
// pick, and "Select All" over the displayed sites within the cap.

#include "app/GAppData.h"
#include "framework/VObject.h"
#include "framework/XSiteItem.h"
#include "framework/ZObjectData.h"
#include "support/FakeHostInfo.h"
#include "support/PromptRecorder.h"

#include <QMap>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// Sites start displayed and not selected.
struct FakeSite
{
    bool displayed = true;
    bool selected = false;
};

// The sites live in a QMap, so every walk goes in key order "1", "2", "3", "4", which the expected
// logs and selection lists rely on.
class FakeSiteData : public ZObjectData
{
public:
    void SetSiteSelected(const QString& siteId, bool selected) override
    {
        // An unknown id is ignored rather than added, as operator[] would do.
        if (sites.contains(siteId))
            sites[siteId].selected = selected;
    }
    // value() gives a default FakeSite for an unknown id, so such a site reads as not selected.
    bool IsSiteSelected(const QString& siteId) override { return sites.value(siteId).selected; }
    int SelectedSiteCount() override
    {
        int count = 0;
        for (const FakeSite& site : qAsConst(sites))
            count += site.selected ? 1 : 0;
        return count;
    }

    QMap<QString, FakeSite> sites;
};

// A site layer that logs what the shared frames ask of it.
class FakeSiteItem : public XSiteItem
{
public:
    FakeSiteItem(QTreeWidget* tree, FakeSiteData* data)
        : XSiteItem(tree, QStringLiteral("Sites"))
    {
        // The item is handed data the test owns; the visual built on it belongs to the item and is
        // deleted in its destructor.
        m_Data = data;
        m_Visual = new VObject(data);
    }
    ~FakeSiteItem() override { delete m_Visual; }

    FakeSiteData* sites() const { return static_cast<FakeSiteData*>(m_Data); }

    // The shared frames call this to hand a pick back; the "pick " log lines let pickHandedBack
    // count those calls.
    void FeaturePicked(const QString& featureId, int /*callerId*/) override
    {
        log << QStringLiteral("pick ") + featureId;
        g_AppData->m_SelectedFeatureID = featureId;
        g_AppData->m_SelectedItem = m_Visual;
    }
    void Redraw(bool /*render*/) override { log << QStringLiteral("redraw"); }

    void selectAll()
    {
        selectAllSites(sites()->sites.size(), false, []() {}, [this]() {
            for (FakeSite& site : sites()->sites)
                site.selected = true;
            log << QStringLiteral("viewers: all");
        });
    }
    void deselectAll()
    {
        deselectAllSites(false, [this]() {
            for (FakeSite& site : sites()->sites)
                site.selected = false;
            log << QStringLiteral("viewers: none");
        });
    }
    void selectAllDisplayed()
    {
        // "wells" is the word that appears in the cap warning expected in
        // selectAllDisplayedWithinCap.
        selectAllDisplayedSites(QStringLiteral("wells"), false, [this](const QStringList& ids) {
            for (const QString& id : ids)
                sites()->sites[id].selected = true;
            log << QStringLiteral("viewers: ") + ids.join(',');
        });
    }

    QString menuSite;
    bool alwaysPickBack = true;     // else only once no site is selected
    QStringList log;

protected:
    bool holdsSite(const QString& siteID) const override { return sites()->sites.contains(siteID); }
    // The base class gets the menuSite field and the select-one and deselect-one actions here;
    // SelectFeature leaves its id in menuSite, as pickHandedBack checks.
    SiteCommands siteCommands() override
    {
        return { &menuSite,
            [this]() {
                selectOneSite(menuSite, false, [](int) {}, [this](const QString& id) {
                    sites()->SetSiteSelected(id, true);
                    log << QStringLiteral("viewers: add ") + id;
                });
            },
            [this]() {
                // alwaysPickBack chooses between Always and WhenNoneSelected, the two cases
                // deselectOnePicksBack compares.
                deselectOneSite(menuSite, alwaysPickBack ? PickBack::Always : PickBack::WhenNoneSelected, [this](const QString& id) {
                    sites()->SetSiteSelected(id, false);
                    log << QStringLiteral("viewers: remove ") + id;
                });
            } };
    }
    // Each site becomes a SitePoint carrying only its displayed and selected flags, and matching
    // ids are returned in map order.
    QStringList siteIDsWhere(const std::function<bool(const SitePoint&)>& condition) const override
    {
        QStringList ids;
        for (auto site = sites()->sites.cbegin(); site != sites()->sites.cend(); ++site) {
            SitePoint point;
            point.displayed = site->displayed;
            point.selected = site->selected;
            if (condition(point))
                ids << site.key();
        }
        return ids;
    }
};

// Whose feature is picked before a selection command runs.
enum class PickBefore { ThisLayer, SameIdOtherLayer, OtherLayer, Nothing };

} // namespace

// Needed so PickBefore can be a QTest column and fetched with QFETCH.
Q_DECLARE_METATYPE(PickBefore)

class TestSiteSelection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pickHandedBack_data();
    void pickHandedBack();
    void deselectOnePicksBack_data();
    void deselectOnePicksBack();
    void selectAllDisplayedWithinCap_data();
    void selectAllDisplayedWithinCap();

private:
    std::unique_ptr<FakeHostInfo> m_Host;
    std::unique_ptr<GAppData> m_App;
    std::unique_ptr<QTreeWidget> m_Tree;
    FakeSiteData* m_Data = nullptr;     // owned by the test, after the item
    FakeSiteItem* m_Item = nullptr;     // owned by the tree
    std::unique_ptr<FakeSiteData> m_OtherData;
    std::unique_ptr<VObject> m_OtherVisual;     // another layer's visual
};

// Runs before every row: a fresh application with a cap of 500, four unselected sites "1" to "4",
// and another layer's visual to hold foreign picks.
void TestSiteSelection::init()
{
    m_Host = std::make_unique<FakeHostInfo>();
    m_App = std::make_unique<GAppData>();
    m_App->m_MaxSelectedFeatures = 500;
    m_Tree = std::make_unique<QTreeWidget>();
    m_Data = new FakeSiteData;
    for (const char* id : { "1", "2", "3", "4" })
        m_Data->sites.insert(QString::fromLatin1(id), FakeSite());
    m_Item = new FakeSiteItem(m_Tree.get(), m_Data);
    m_OtherData = std::make_unique<FakeSiteData>();
    m_OtherVisual = std::make_unique<VObject>(m_OtherData.get());
}

void TestSiteSelection::cleanup()
{
    // Deleting the tree deletes the item, and its destructor deletes its visual before the data
    // that visual was built on; the other visual likewise goes before its data, and the
    // application before the host.
    m_Tree.reset();
    delete m_Data;
    m_Data = nullptr;
    m_OtherVisual.reset();
    m_OtherData.reset();
    m_App.reset();
    m_Host.reset();
}

void TestSiteSelection::pickHandedBack_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<PickBefore>("before");

    const struct
    {
        const char* name;
        PickBefore before;
    } picks[] = {
        { "picked here", PickBefore::ThisLayer },
        { "same id picked on another layer", PickBefore::SameIdOtherLayer },
        { "picked on another layer", PickBefore::OtherLayer },
        { "nothing picked", PickBefore::Nothing },
    };
    // Three commands times four kinds of earlier pick give twelve rows.
    for (const char* command : { "S key", "Select All", "Deselect All" }) {
        for (const auto& pick : picks)
            QTest::addRow("%s, %s", command, pick.name) << QString::fromLatin1(command) << pick.before;
    }
}

void TestSiteSelection::pickHandedBack()
{
    QFETCH(QString, command);
    QFETCH(PickBefore, before);

    switch (before) {
    case PickBefore::ThisLayer:
        // Going through FeaturePicked makes the application's pick this layer's visual with id
        // "1".
        m_Item->FeaturePicked(QStringLiteral("1"), -1);
        break;
    case PickBefore::SameIdOtherLayer:
        // Id "1" exists in this layer too, but the pick belongs to another visual, so it must not
        // be treated as this layer's.
        m_App->m_SelectedItem = m_OtherVisual.get();
        m_App->m_SelectedFeatureID = QStringLiteral("1");
        break;
    case PickBefore::OtherLayer:
        m_App->m_SelectedItem = m_OtherVisual.get();
        m_App->m_SelectedFeatureID = QStringLiteral("99");
        break;
    case PickBefore::Nothing:
        break;
    }
    const VObject* pickedItem = m_App->m_SelectedItem;
    const QString pickedID = m_App->m_SelectedFeatureID;
    // The log and the modified flag are reset, so the checks see only what the command does.
    m_Item->log.clear();
    m_App->m_Modified = false;

    if (command == "S key") {
        m_Item->SelectFeature(QStringLiteral("2"));
        QCOMPARE(m_Item->menuSite, QStringLiteral("2"));
    } else if (command == "Select All") {
        m_Item->selectAll();
    } else {
        // Site 3 is selected first, so Deselect All has something to clear.
        m_Data->sites[QStringLiteral("3")].selected = true;
        m_Item->deselectAll();
    }

    QVERIFY(m_App->m_Modified);
    // Only this layer's own pick is made its pick again; any other stays where it was.
    QCOMPARE(m_Item->log.filter(QStringLiteral("pick ")),
        before == PickBefore::ThisLayer ? QStringList { QStringLiteral("pick 1") } : QStringList());
    QCOMPARE(m_App->m_SelectedItem, pickedItem);
    QCOMPARE(m_App->m_SelectedFeatureID, pickedID);
    // After S key one site is selected, after Select All all four, after Deselect All none.
    QCOMPARE(m_Data->SelectedSiteCount(), command == "S key" ? 1 : command == "Select All" ? 4 : 0);
}

void TestSiteSelection::deselectOnePicksBack_data()
{
    QTest::addColumn<bool>("always");
    QTest::addColumn<bool>("othersSelected");
    QTest::addColumn<QStringList>("log");

    // With Always, "pick 2" follows the removal in both cases; with WhenNoneSelected it follows
    // only when site 4 is not selected either.
    const QStringList hidden { QStringLiteral("viewers: remove 2") };
    const QStringList picked = hidden + QStringList { QStringLiteral("pick 2") };
    QTest::newRow("always, others selected") << true << true << picked;
    QTest::newRow("always, none left") << true << false << picked;
    QTest::newRow("once none is left, others selected") << false << true << hidden;
    QTest::newRow("once none is left, none left") << false << false << picked;
}

void TestSiteSelection::deselectOnePicksBack()
{
    QFETCH(bool, always);
    QFETCH(bool, othersSelected);
    QFETCH(QStringList, log);

    m_Item->alwaysPickBack = always;
    m_Data->sites[QStringLiteral("2")].selected = true;
    m_Data->sites[QStringLiteral("4")].selected = othersSelected;
    m_App->m_Modified = false;
    m_Item->DeselectFeature(QStringLiteral("2"));
    QCOMPARE(m_Item->log, log);
    QVERIFY(m_App->m_Modified);
    QVERIFY(!m_Data->sites.value(QStringLiteral("2")).selected);

    // A site that is not selected, or not held, is left alone.
    m_Item->log.clear();
    // Site 2 is no longer selected and "99" is not held, so neither call may log anything.
    m_Item->DeselectFeature(QStringLiteral("2"));
    m_Item->DeselectFeature(QStringLiteral("99"));
    QVERIFY(m_Item->log.isEmpty());
}

void TestSiteSelection::selectAllDisplayedWithinCap_data()
{
    QTest::addColumn<int>("cap");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("warnings");

    // Site 3 is hidden: it is neither counted nor selected.
    QTest::newRow("within the cap") << 3 << QStringList { "1", "2", "4" } << QStringList();
    QTest::newRow("past the cap") << 2 << QStringList()
                                  << QStringList { "Total number of displayed wells is 3. \n"
                                                   "The number of selected wells may not exceed 2" };
}

void TestSiteSelection::selectAllDisplayedWithinCap()
{
    QFETCH(int, cap);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, warnings);

    m_App->m_MaxSelectedFeatures = cap;
    m_Data->sites[QStringLiteral("3")].displayed = false;
    m_App->m_Modified = false;
    PromptRecorder prompts;
    m_Item->selectAllDisplayed();
    QCOMPARE(prompts.texts(), warnings);
    QStringList now;
    for (auto site = m_Data->sites.cbegin(); site != m_Data->sites.cend(); ++site) {
        if (site->selected)
            now << site.key();
    }
    QCOMPARE(now, selected);
    // The record is marked modified only when something was selected.
    QCOMPARE(m_App->m_Modified, !selected.isEmpty());
    // A successful selection logs the viewer update and then one redraw; a refused one logs
    // nothing.
    const QStringList log = selected.isEmpty()
        ? QStringList()
        : QStringList({ "viewers: " + selected.join(','), QStringLiteral("redraw") });
    QCOMPARE(m_Item->log, log);
}

QTEST_MAIN(TestSiteSelection)
#include "tst_siteselection.moc"
