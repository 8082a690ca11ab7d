// swishline in the browser: the game with its default options, the save on the
// browser's storage (mounted at /save by the page before this runs), the levels,
// league and typeface packed with the page.
#include <emscripten.h>

#include <exception>
#include <iostream>

#include "app/options.h"
#include "app/runtime.h"
#include "app/web/browser_loop.h"
#include "platform/render/font.h"
#include "platform/store/prefs.h"
#include "progress/keys.h"
#include "scenes/level_file.h"

int main() {
    using namespace swish;
    Font::SetFontDirectory("/fonts");
    Options options;
    options.savePath = "/save/save.db";
    options.assetsDir = "/assets";
    try {
        // Lives with the page, like the frames that use it.
        auto* runtime = new Runtime(options);
        std::cout << "swishline: save opened, coins " << Prefs::GetInt(keys::Money) << ", committed coins "
                  << Prefs::GetInt(keys::OldMoney) << std::endl;
        runtime->Boot();
        // The page's address asks for frame-time figures with ?bench.
        const bool bench = EM_ASM_INT({ return new URLSearchParams(location.search).has('bench'); });
        return RunInBrowser(*runtime, bench);
    } catch (const LevelFileError& e) {
        std::cerr << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "swishline: " << e.what() << "\n";
    }
    return 1;
}
