#pragma once

#include "support/benchkit.h"

namespace orbadil::bench {

// The groups, one file each in this folder.
void professionalAgenda(const CommonOptions& o);  // report 040
void mapOwnerSearch(const CommonOptions& o);      // screen 48's special booking owner search

}  // namespace orbadil::bench
