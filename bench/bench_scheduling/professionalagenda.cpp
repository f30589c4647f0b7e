#include "bench_scheduling/schedulingfigures.h"

namespace orbadil::bench {

void professionalAgenda(const CommonOptions&) {
    note(QStringLiteral("professionalAgenda: not built yet\n"));
}

}  // namespace orbadil::bench
