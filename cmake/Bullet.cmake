# Bullet for the desktop build: the game's own (scripts/install-bullet builds
# Debian's source of it, static, at the game's optimisation, into
# SWISH_BULLET_PREFIX; the Makefile passes it), or else the system's shared
# libraries. Both give the same physics bit for bit; the game's own is quicker.
#
# swish_link_bullet_whole(target) links a program with link-time optimisation
# over Bullet's objects, so that Bullet's small functions are inlined into each
# other across its files. Only the game itself and the physics benchmarks ask
# for it: a link that does not (the tests, the sanitizer build) uses the same
# objects' plain machine code and links as quickly as before.
if(SWISH_BULLET_PREFIX)
  if(NOT EXISTS "${SWISH_BULLET_PREFIX}/ready")
    message(FATAL_ERROR "SWISH_BULLET_PREFIX must name a folder made by scripts/install-bullet (the Makefile does it)")
  endif()
  set(BULLET_INCLUDE_DIRS ${SWISH_BULLET_PREFIX}/include/bullet)
  set(BULLET_LIBRARIES ${SWISH_BULLET_PREFIX}/lib/libBulletDynamics.a ${SWISH_BULLET_PREFIX}/lib/libBulletCollision.a
                       ${SWISH_BULLET_PREFIX}/lib/libLinearMath.a)
  set(SWISH_BULLET_SHARED OFF)
  # A sanitizer build keeps its links plain: its Bullet is not instrumented either way.
  if(EXISTS "${SWISH_BULLET_PREFIX}/lto" AND NOT SWISH_SANITIZE)
    set(SWISH_BULLET_WHOLE ON)
  endif()
else()
  find_package(Bullet REQUIRED)
  set(SWISH_BULLET_SHARED ON)
endif()

function(swish_link_bullet_whole target)
  if(SWISH_BULLET_WHOLE)
    target_link_options(${target} PRIVATE -flto=auto)
  endif()
endfunction()
