/*
 * Implements the SplitMix64 step in next(); unit, uniform, integer, normal and bytes all draw from
 * next(), so one seed always yields one sequence.
 */
#include "devservice/DemoRandom.h"

#include <cmath>

quint64 DemoRandom::next()
{
    quint64 z = (m_State += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double DemoRandom::unit()
{
    // The top 53 bits of next() are scaled into [0, 1).
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double DemoRandom::uniform(double low, double high)
{
    return low + (high - low) * unit();
}

int DemoRandom::integer(int low, int high)
{
    // The span is computed in 64 bits, so a full int range cannot overflow; integer(1, 6) gives
    // span 6 and results 1 to 6.
    const quint64 span = static_cast<quint64>(static_cast<qint64>(high) - low + 1);
    return low + static_cast<int>(next() % span);
}

double DemoRandom::normal()
{
    const double u1 = 1.0 - unit(); // (0, 1]
    const double u2 = unit();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
}

QByteArray DemoRandom::bytes(int count)
{
    QByteArray out(count, '\0');
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<char>(next() & 0xFF);
    return out;
}
