/*
 * Hands out the calling thread's save store, and aborts the program when none has been installed.
 */
#include "platform/store/prefs.h"

#include <cstdio>
#include <cstdlib>

namespace swish {

Store& Prefs::store() {
    Store* store = EngineContext::Current().store;
    if (!store) {
        std::fprintf(stderr, "swishline: the save store is not open\n");
        std::abort();
    }
    return *store;
}

}  // namespace swish
