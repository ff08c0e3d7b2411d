/*
 * Runs the thinning over two coordinate arrays through a lambda that reads x[i] and y[i].
 */
#include "framework/Douglas_Peucker.h"

void Douglas_Peucker::simplify(const double* x, const double* y, int n, int* keep, double tolerance)
{
    markKept(n, [x, y](int i, double& px, double& py) { px = x[i]; py = y[i]; }, keep, tolerance);
}
