#pragma once

#include <QByteArray>
#include <QtGlobal>

// A small random source with a fixed algorithm (SplitMix64), so that the demo
// data are the same on every machine and with every standard library.
class DemoRandom
{
public:
    explicit DemoRandom(quint64 seed) : m_State(seed) {}

    quint64 next();
    // Uniform in [0, 1).
    double unit();
    double uniform(double low, double high);
    // Uniform over low..high, both included.
    int integer(int low, int high);
    // Standard normal (Box-Muller).
    double normal();
    bool chance(double probability) { return unit() < probability; }
    QByteArray bytes(int count);

private:
    quint64 m_State;
};
