#pragma once
// Memory a big load, save or discarded text has freed goes back to the system rather than
// staying resident in the program's heap.
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ui {

inline void ReleaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace ui
