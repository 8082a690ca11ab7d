# The browser build's libraries: SDL2, Bullet, SQLite, FreeType and SDL2_ttf as
# built for WebAssembly by scripts/install-web-deps into SWISH_WEB_PREFIX, under
# the same target names the desktop build finds them by. (Emscripten's own
# sysroot would turn find_package(SDL2) into its port: the prefix is named here.)
set(SWISH_WEB_PREFIX "" CACHE PATH "The WebAssembly libraries (scripts/install-web-deps prints it)")
if(NOT EXISTS "${SWISH_WEB_PREFIX}/ready")
  message(FATAL_ERROR "SWISH_WEB_PREFIX must name a folder made by scripts/install-web-deps (`make web` does it)")
endif()
set(web_lib ${SWISH_WEB_PREFIX}/lib)
set(web_include ${SWISH_WEB_PREFIX}/include)

function(swish_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} INTERFACE ${L_INCLUDES})
  target_link_libraries(${name} INTERFACE ${L_LIBS})
endfunction()

swish_web_library(SQLite::SQLite3 INCLUDES ${web_include} LIBS ${web_lib}/libsqlite3.a)
swish_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
swish_web_library(PkgConfig::SDL2 INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a)
swish_web_library(PkgConfig::SDL2_TTF INCLUDES ${web_include}/SDL2
                  LIBS ${web_lib}/libSDL2_ttf.a ${web_lib}/libfreetype.a ${web_lib}/libSDL2.a)
swish_web_library(PkgConfig::EPOXY)     # the browser's GL needs no loader
swish_web_library(Threads::Threads)     # one thread in the browser
swish_web_library(ZLIB::ZLIB)           # only screenshots deflate with zlib, and the browser takes none
set(BULLET_INCLUDE_DIRS ${web_include}/bullet)
set(BULLET_LIBRARIES ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)

# Standard headers the browser's C++ library lacks or names otherwise. Its
# coroutines are the experimental ones, which this compiler takes with a
# warning that they will go: they are the same machinery, so it stays quiet.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Header-only libraries (stb, nlohmann-json) copied from the desktop packages.
include_directories(SYSTEM ${web_include})

# The game throws for a broken level file or a missing typeface and says so: keep
# exceptions catchable.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
