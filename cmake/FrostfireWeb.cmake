# The WebAssembly build (emcmake): the game, the renderer's GLES 3.0 path on WebGL2 and the
# web platform backend (src/engine/browser), linked into frostfire.js + frostfire.wasm with the
# content packed as a preloaded file. scripts/build-web.sh prepares FROSTFIRE_WEB_DEPS (the
# header-only libraries, Bullet and GoogleTest built for WebAssembly) and calls this.
# Navigation runs on @recast-navigation/wasm, a module of its own that the page loads beside the
# game (src/engine/browser/BrowserNavMesh.js speaks to it), so Recast is not compiled here.
# The desktop build never reads this file.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2" CACHE STRING "Release flags (assertions kept)" FORCE)

set(FROSTFIRE_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps" CACHE PATH "Prepared by scripts/build-web.sh")
set(FROSTFIRE_WEB_TESTS ON CACHE BOOL "Build the tests that run in the browser")
set(_deps "${FROSTFIRE_WEB_DEPS}")
if(NOT EXISTS "${_deps}/bullet/lib/libBulletCollision.a")
  message(FATAL_ERROR "${_deps}: the web dependencies are missing; run scripts/build-web.sh")
endif()

add_library(frostfire_web_flags INTERFACE)
target_include_directories(frostfire_web_flags SYSTEM INTERFACE
  "${CMAKE_SOURCE_DIR}/src/engine/browser/compat" "${_deps}/include" "${_deps}/include/stb" "${_deps}/bullet/include")
target_include_directories(frostfire_web_flags INTERFACE "${CMAKE_SOURCE_DIR}/src")
# fmt and spdlog as headers only; exceptions carry the content and store errors to the app.
target_compile_definitions(frostfire_web_flags INTERFACE FMT_HEADER_ONLY GLM_ENABLE_EXPERIMENTAL GLM_FORCE_XYZW_ONLY)
target_compile_options(frostfire_web_flags INTERFACE
  "SHELL:-include ${CMAKE_SOURCE_DIR}/src/engine/browser/compat/LibcxxCompat.h" -fexceptions -Wall -Wextra -Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression)
target_link_options(frostfire_web_flags INTERFACE -fexceptions)

# The same sources as the desktop libraries, less the backends the browser replaces: the SDL
# window and audio device, the SQLite store, the libcurl collector and requests, and the Recast
# navigation backend.
file(GLOB_RECURSE _engine CONFIGURE_DEPENDS src/engine/*.cpp)
list(FILTER _engine EXCLUDE REGEX "/src/engine/(render/(GameWindow|SdlAudioDevice|SdlRumbleHaptics)|prefs/SqlitePreferenceStore|analytics/HttpAnalyticsCollector|web/CurlWebBackend|navigation/(RecastBackend|RecastTileBuilder))\\.cpp$")
set(_game)
foreach(dir framework data ui world player buildings economy tutorial meta settings analytics devtools util)
  file(GLOB_RECURSE _dir CONFIGURE_DEPENDS src/${dir}/*.cpp)
  list(APPEND _game ${_dir})
endforeach()
add_library(frostfire_web_game STATIC ${_engine} ${_game})
target_link_libraries(frostfire_web_game PUBLIC frostfire_web_flags
  "${_deps}/bullet/lib/libBulletCollision.a" "${_deps}/bullet/lib/libLinearMath.a")

set(_nav_js "${CMAKE_SOURCE_DIR}/src/engine/browser/BrowserNavMesh.js")
set(_link_common
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFETCH=1 -lopenal -lhtml5
  "SHELL:--pre-js ${_nav_js}"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','addRunDependency','removeRunDependency']")

add_executable(frostfire_web src/app/WebMain.cpp src/app/EventRouter.cpp src/app/GameTypes.cpp
  src/app/FinalizeLoading.cpp src/app/LevelRecordLimits.cpp)
set_target_properties(frostfire_web PROPERTIES OUTPUT_NAME frostfire SUFFIX ".js")
target_link_libraries(frostfire_web PRIVATE frostfire_web_game)
target_link_options(frostfire_web PRIVATE ${_link_common}
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${_deps}/fonts@/fonts"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']")
set_property(TARGET frostfire_web APPEND PROPERTY LINK_DEPENDS "${_nav_js}")

if(FROSTFIRE_WEB_TESTS)
  # The engine's interface tests for the browser backends, and the engine's navigation tests
  # (the same files as the desktop's) on the browser's navigation backend, run in a page by tests/web.
  file(GLOB _web_tests CONFIGURE_DEPENDS tests/web/*Test.cpp tests/engine/navigation/*Test.cpp)
  add_executable(frostfire_web_tests ${_web_tests})
  target_include_directories(frostfire_web_tests PRIVATE tests "${_deps}/gtest/include")
  target_compile_options(frostfire_web_tests PRIVATE "SHELL:-include ${CMAKE_SOURCE_DIR}/tests/support/Printers.h")
  target_compile_definitions(frostfire_web_tests PRIVATE FROSTFIRE_SOURCE_CONTENT_DIR="/content")
  target_link_libraries(frostfire_web_tests PRIVATE frostfire_web_game
    "${_deps}/gtest/lib/libgmock.a" "${_deps}/gtest/lib/libgtest.a" "${_deps}/gtest/lib/libgtest_main.a")
  target_link_options(frostfire_web_tests PRIVATE ${_link_common} -sEXIT_RUNTIME=1
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
  set_property(TARGET frostfire_web_tests APPEND PROPERTY LINK_DEPENDS "${_nav_js}")
endif()
