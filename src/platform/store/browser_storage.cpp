#include "platform/store/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace swish::BrowserStorage {

void Flush() {
#ifdef __EMSCRIPTEN__
    // The page's Module.swishFlushSave (web/pre.js) queues FS.syncfs.
    EM_ASM({ if (Module.swishFlushSave) Module.swishFlushSave(); });
#endif
}

}  // namespace swish::BrowserStorage
