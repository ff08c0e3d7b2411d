/*
 * Holds the behaviour the Piper dialogs share: site-removal hooks that decline by default, and
 * each site's symbol colour taken from the chosen ramp or at random.
 */
#include "charts/XPiperViewerDialog.h"

#include "app/XUtility.h"
#include "framework/colorRamp.h"

#include <algorithm>
#include <cstdlib>

XPiperViewerDialog::XPiperViewerDialog(QWidget* parent, Qt::WindowFlags flags)
    : XDialog(parent, flags)
{
    setupUi(this);
}

bool XPiperViewerDialog::RemoveSite(QString, bool)
{
    return false;
}

bool XPiperViewerDialog::RemoveSites(QStringList, bool)
{
    return false;
}

QColor XPiperViewerDialog::GetSymbolColors(int index, int count)
{
    const int choice = cbSymbolColor->currentIndex();
    if (choice > 0) {
        // Combo item k maps to ramp k - 1; an empty ramp or a count of 0 gives an invalid colour,
        // which falls through to the random choice.
        const QColor color = rampSymbolColor(colorRamp(choice - 1), index, count);
        if (color.isValid())
            return color;
    }
    // Numbers 1 to 15 name the fixed colours, 0 falls back to blue.
    return XUtility::colorByIndex(std::rand() % 16, QColor(Qt::blue));
}

QColor XPiperViewerDialog::rampSymbolColor(const QList<QColor>& ramp, int index, int count)
{
    if (ramp.isEmpty() || count == 0)
        return QColor();
    // For example, index 3 of 10 gives t = 0.3, an index equal to count gives 1, and a negative
    // ratio clamps to 0.
    const float t = std::min(1.0f, std::max(0.0f, float(index) / float(count)));
    return colorRampColor(ramp, t);
}

void XPiperViewerDialog::languageChange()
{
    retranslateUi(this);
}
