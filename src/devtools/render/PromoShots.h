#pragma once

#include <QStringList>

namespace kivrel {

// "--render-promo-shots <out-dir> [--only capture,ocr,long,toolbar]": four
// promotional PNG stills of the real capture overlay over the painted
// desktop, each reported as "wrote <path> <w>x<h>" or "FAILED <path>". 0 when
// every chosen still was written, 1 when one was not or the output folder
// cannot be written, 2 on a usage error.
int renderPromoShots(const QStringList& arguments);

} // namespace kivrel
