#pragma once

#include <QtGlobal>

#include <random>

namespace kivrel {

// The draws of the QA suites' seeded walks: MT19937 with its standard
// seeding, a number below n is the next output modulo n, and a real number
// takes two outputs (p + q * 2^32) / 2^64. A library distribution would
// draw differently and change every walk a fault was reproduced by.
class WalkRandom {
public:
    explicit WalkRandom(quint32 seed)
        : m_generator(seed)
    { }
    quint32 next() { return quint32(m_generator()); }
    int below(int n) { return int(next() % quint32(n)); }
    double real(double from, double to);

private:
    std::mt19937 m_generator;
};

} // namespace kivrel
