#include "devtools/qa/WalkRandom.h"

namespace kivrel {

double WalkRandom::real(double from, double to)
{
    const double p = double(next());
    const double q = double(next());
    const double u = (p + q * 4294967296.0) / 18446744073709551616.0;
    return from + u * (to - from);
}

} // namespace kivrel
