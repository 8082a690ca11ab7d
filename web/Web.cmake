# The browser build: swishline.js, swishline.wasm and swishline.data (levels,
# league, typeface) beside the page, index.html. The game is the desktop's; the
# browser brings its own main (web_main.cpp) and frame loop. The headless tools
# (autoplay, replays, the balance report) stay on the desktop.
add_executable(swishline
  ${CMAKE_SOURCE_DIR}/src/app/web/web_main.cpp
  ${CMAKE_SOURCE_DIR}/src/app/web/browser_loop.cpp
  ${CMAKE_SOURCE_DIR}/src/app/web/match_events.cpp
  ${CMAKE_SOURCE_DIR}/src/app/bench/frame_bench.cpp
  ${CMAKE_SOURCE_DIR}/src/app/process_end.cpp
  ${CMAKE_SOURCE_DIR}/src/app/runtime.cpp
  ${CMAKE_SOURCE_DIR}/src/app/window/window_frame.cpp)
target_link_libraries(swishline PRIVATE swishline_scenes)
set_target_properties(swishline PROPERTIES SUFFIX ".js")

set(fonts ${SWISH_WEB_PREFIX}/share/fonts)
# "SHELL:" keeps each option with its value (CMake folds repeated options otherwise).
target_link_options(swishline PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS   # the page may look into the save's folder
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/levels@/assets/levels"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/league.json@/assets/league.json"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET swishline APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
file(GLOB level_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/*.json)
set_property(TARGET swishline APPEND PROPERTY LINK_DEPENDS ${level_files} ${CMAKE_SOURCE_DIR}/assets/league.json)

# The page, beside what it loads.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html
  DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html)
add_custom_target(swishline_page ALL DEPENDS ${CMAKE_BINARY_DIR}/index.html)

# What the browser test (tests/web, run from the desktop build) needs to know
# about this build: its driver, installed with the libraries.
file(WRITE ${CMAKE_BINARY_DIR}/browser-test.json
  "{\"puppeteerCore\": \"${SWISH_WEB_PREFIX}/node/node_modules/puppeteer-core\"}\n")
