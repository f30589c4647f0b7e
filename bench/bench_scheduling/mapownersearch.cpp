#include "bench_scheduling/schedulingfigures.h"

namespace orbadil::bench {

void mapOwnerSearch(const CommonOptions&) {
    note(QStringLiteral("mapOwnerSearch: not built yet\n"));
}

}  // namespace orbadil::bench
