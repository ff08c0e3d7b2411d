#pragma once

class XSiteItem;

// The within-radius selection every site layer offers: the centre is the
// layer's picked site, or the map point under the last event when none is
// picked; the radius is asked of the user; the displayed sites within it
// that are not selected yet go to the layer's selection (its cap and viewers,
// as for a radius); and the searched circle is shown while the layer is
// redrawn. A cancelled dialog, or a centre with no place on the globe, ends
// it with nothing changed.
class SiteRadiusSelection
{
public:
    SiteRadiusSelection() = delete;

    static void run(XSiteItem* layer, const double fadeSeconds[2], bool render);
};
