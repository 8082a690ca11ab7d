#include "platform/store/prefs.h"

#include <cstdio>
#include <cstdlib>

namespace swish {

Store& Prefs::store() {
    if (!store_) {
        std::fprintf(stderr, "swishline: the save store is not open\n");
        std::abort();
    }
    return *store_;
}

}  // namespace swish
