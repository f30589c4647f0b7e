#pragma once

#include <shapefil.h>

namespace orbadil::exports {

// File hooks for the dBase library that gather its writes in large chunks written on another
// thread: the library seeks before every record it writes, and through stdio each seek
// costs a system call. A failed write is remembered, since the library does not always ask.
SAHooks bufferedHooks();

// Whether any write or close through this handle's file failed so far; flushes first.
bool writesFailed(DBFHandle file);

}  // namespace orbadil::exports
