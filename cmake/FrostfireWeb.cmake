# The WebAssembly build (emcmake): the game, the renderer's GLES 3.0 path on WebGL2 and the
# web platform backend (src/engine/browser), linked into frostfire.js + frostfire.wasm with the
# content packed as a preloaded file. scripts/build-web.sh prepares FROSTFIRE_WEB_DEPS (the
# header-only libraries, Bullet, Recast/Detour and GoogleTest built for WebAssembly) and calls
# this. The desktop build never reads this file.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2" CACHE STRING "Release flags (assertions kept)" FORCE)

set(FROSTFIRE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps" CACHE PATH "Prepared by scripts/build-web.sh")
set(FROSTFIRE_WEB_TESTS ON CACHE BOOL "Build the tests that run in the browser")
set(_deps "${FROSTFIRE_WEB_DEPS}")
if(NOT EXISTS "${_deps}/bullet/lib/libBulletCollision.a" OR NOT EXISTS "${_deps}/recast/lib/libDetourCrowd.a")
  message(FATAL_ERROR "${_deps}: the web dependencies are missing; run scripts/build-web.sh")
endif()

add_library(frostfire_web_flags INTERFACE)
target_include_directories(frostfire_web_flags SYSTEM INTERFACE
  "${CMAKE_SOURCE_DIR}/src/engine/browser/compat" "${_deps}/include" "${_deps}/include/stb" "${_deps}/bullet/include" "${_deps}/recast/include")
target_include_directories(frostfire_web_flags INTERFACE "${CMAKE_SOURCE_DIR}/src")
# fmt and spdlog as headers only; exceptions carry the content and store errors to the app.
# They are WebAssembly's own (-fwasm-exceptions, in every browser since 2021): emscripten's
# JavaScript ones send every call that may throw through a JavaScript wrapper, which made the
# code larger and the start-up (content parsing, the atlas) a good deal slower.
target_compile_definitions(frostfire_web_flags INTERFACE FMT_HEADER_ONLY GLM_ENABLE_EXPERIMENTAL GLM_FORCE_XYZW_ONLY)
target_compile_options(frostfire_web_flags INTERFACE
  "SHELL:-include ${CMAKE_SOURCE_DIR}/src/engine/browser/compat/LibcxxCompat.h" -fwasm-exceptions -Wall -Wextra -Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression)
target_link_options(frostfire_web_flags INTERFACE -fwasm-exceptions)

# The same sources as the desktop libraries, less the backends the browser replaces: the SDL
# window and audio device, the SQLite store and its messages, the libcurl collector and requests. Navigation is the
# desktop's RecastBackend on Recast/Detour built from the same Debian sources.
file(GLOB_RECURSE _engine CONFIGURE_DEPENDS src/engine/*.cpp)
list(FILTER _engine EXCLUDE REGEX "/src/engine/(render/(GameWindow|SdlAudioDevice|SdlRumbleHaptics)|prefs/Sqlite[A-Za-z]*|analytics/HttpAnalyticsCollector|web/Curl[A-Za-z]*)\\.cpp$")
set(_game)
foreach(dir framework data ui world player buildings economy tutorial meta settings analytics devtools util)
  file(GLOB_RECURSE _dir CONFIGURE_DEPENDS src/${dir}/*.cpp)
  list(APPEND _game ${_dir})
endforeach()
add_library(frostfire_web_game STATIC ${_engine} ${_game})
target_link_libraries(frostfire_web_game PUBLIC frostfire_web_flags
  "${_deps}/bullet/lib/libBulletCollision.a" "${_deps}/bullet/lib/libLinearMath.a"
  "${_deps}/recast/lib/libDetourCrowd.a" "${_deps}/recast/lib/libDetour.a" "${_deps}/recast/lib/libRecast.a")

set(_link_common
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFETCH=1 -lopenal -lhtml5
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','addRunDependency','removeRunDependency']")

# The whole content folder and the fonts (subset by build-web.sh) are packed: a file added to
# either is in the next build without being listed here.
file(GLOB_RECURSE _packed CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*" "${_deps}/fonts/*")
# The game's assembly from src/app that the page and the page's tests share (the list of
# registrations and the level's finishing steps).
set(_web_app src/app/GameTypes.cpp src/app/FinalizeLoading.cpp src/app/LevelRecordLimits.cpp)
add_executable(frostfire_web src/app/WebMain.cpp src/app/EventRouter.cpp ${_web_app})
# The icon set painted at build time (the frostfire_icons tool below, under node) and packed with
# the content: painting it in the browser held up the first frame by a tenth of a second.
set(_painted "${CMAKE_BINARY_DIR}/painted")
add_custom_command(OUTPUT "${_painted}/icon-set.bin"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${_painted}"
  COMMAND node "$<TARGET_FILE:frostfire_icons>" --icon-set "${_deps}/fonts/DejaVuSans-Bold.ttf" "${_painted}/icon-set.bin"
  DEPENDS frostfire_icons "${_deps}/fonts/DejaVuSans-Bold.ttf" VERBATIM)
add_custom_target(frostfire_painted_icons DEPENDS "${_painted}/icon-set.bin")
add_dependencies(frostfire_web frostfire_painted_icons)
set_target_properties(frostfire_web PROPERTIES OUTPUT_NAME frostfire SUFFIX ".js")
target_link_libraries(frostfire_web PRIVATE frostfire_web_game)
# The page makes the game's WebGL2 context while the files download (GL_PREINITIALIZED_CONTEXT).
target_link_options(frostfire_web PRIVATE ${_link_common} -sGL_PREINITIALIZED_CONTEXT=1
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${_deps}/fonts@/fonts"
  "SHELL:--preload-file ${_painted}@/painted"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']")
set_property(TARGET frostfire_web APPEND PROPERTY LINK_DEPENDS ${_packed} "${_painted}/icon-set.bin")

# The web app's icons, drawn at build time from the game's icon set (run under node).
add_executable(frostfire_icons src/app/WebIconsMain.cpp src/engine/render/IconSet.cpp src/engine/render/IconSetFile.cpp src/engine/render/Raster2D.cpp
  src/engine/browser/StbImplementations.cpp)
target_link_libraries(frostfire_icons PRIVATE frostfire_web_flags)
# NOTE: one file (the WebAssembly inside): node 20 has fetch, which this emscripten would use for a
# separate .wasm and fail on a file path.
target_link_options(frostfire_icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)

if(FROSTFIRE_WEB_TESTS)
  # The engine's interface tests for the browser backends, and the engine's navigation tests
  # (the same files as the desktop's) on Recast built for WebAssembly, run in a page by tests/web.
  file(GLOB _web_tests CONFIGURE_DEPENDS tests/web/*Test.cpp tests/engine/navigation/*Test.cpp)
  add_executable(frostfire_web_tests ${_web_tests} ${_web_app})
  target_include_directories(frostfire_web_tests PRIVATE tests "${_deps}/gtest/include")
  target_compile_options(frostfire_web_tests PRIVATE "SHELL:-include ${CMAKE_SOURCE_DIR}/tests/support/Printers.h")
  target_compile_definitions(frostfire_web_tests PRIVATE FROSTFIRE_SOURCE_CONTENT_DIR="/content")
  target_link_libraries(frostfire_web_tests PRIVATE frostfire_web_game
    "${_deps}/gtest/lib/libgmock.a" "${_deps}/gtest/lib/libgtest.a" "${_deps}/gtest/lib/libgtest_main.a")
  target_link_options(frostfire_web_tests PRIVATE ${_link_common} -sEXIT_RUNTIME=1
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
endif()
