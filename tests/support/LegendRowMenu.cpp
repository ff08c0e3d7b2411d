/*
 * Sets a legend row's checked, current and selected state, then opens its context menu through
 * MenuProbe. It either reads the entries or triggers one of them. The probe is always armed before
 * contextMenu is called, because the menu blocks while open.
 */
#include "support/LegendRowMenu.h"

#include "support/MenuProbe.h"

#include "framework/SiteLegendRow.h"
#include "framework/XObjectList.h"

#include <QCoreApplication>
#include <QTest>

void LegendRowMenu::addCases()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("checked row") << true
                                 << QStringList { "Select Group", "Deselect Group", "-", "Zoom to Group", "-",
                                        "Remove Group" };
    QTest::newRow("unchecked row") << false << QStringList { "Remove Group" };
}

QStringList LegendRowMenu::open(XObjectList& tree, SiteLegendRow& row, bool checked)
{
    // The row's state is set before the menu opens, because its entries depend on whether it is
    // checked.
    row.setChecked(checked, true);
    tree.setCurrentItem(&row);
    row.setSelected(true);
    return MenuProbe::describeOpened([&row] { row.contextMenu(); });
}

void LegendRowMenu::selectGroup(SiteLegendRow& row)
{
    // The trigger is armed first, because contextMenu does not return while the menu is open.
    MenuProbe::triggerWhenOpen(QStringLiteral("Select Group"));
    row.contextMenu();
    // Processing events runs any armed check that is still pending when no menu opened.
    QCoreApplication::processEvents();
}
