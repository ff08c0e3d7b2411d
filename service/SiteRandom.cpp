/*
 * Draws numbers from a replaceable function-local source, falls back to rand() while it is empty,
 * and folds negatives to non-negative values.
 */
#include "service/SiteRandom.h"

#include "app/XUtility.h"

#include <cstdlib>
#include <utility>

namespace {

SiteRandom::Source& source()
{
    static SiteRandom::Source s;
    return s;
}

} // namespace

int SiteRandom::next()
{
    const Source& s = source();
    const int n = s ? s() : std::rand();
    // Folds without overflow: -1 gives 0, and INT_MIN gives INT_MAX.
    return n < 0 ? -(n + 1) : n;
}

void SiteRandom::setSource(Source s)
{
    source() = std::move(s);
}

QColor SiteRandom::color()
{
    return XUtility::colorByIndex(next() % 16, QColor(Qt::blue));
}
