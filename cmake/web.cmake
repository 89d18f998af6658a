# The browser build, with emcc (scripts/web runs it): the same engine and game sources, drawn on
# WebGL 2 through the OpenGL ES 3.0 path, with the web backend of src/engine/platform/web in
# place of SDL. Two programs: the page (quiver.js, quiver.wasm and quiver.data, the packed
# assets) and the headless simulation for Node (quiver-sim.js), on the real file system.
# QUIVER_WEB_DEPS is scripts/web's cache: prefix/ holds Box2D and SQLite built with emcc,
# shipped/ the glyph sheet made at build time.
set(QUIVER_WEB_DEPS "" CACHE PATH "Libraries and files scripts/web made for the browser build")
if(NOT QUIVER_WEB_DEPS)
  message(FATAL_ERROR "the browser build is made by scripts/web")
endif()

# The header-only libraries from Debian's -dev packages, without the rest of /usr/include,
# whose C library headers are not emscripten's.
set(HEADER_ONLY_DIR ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${HEADER_ONLY_DIR})
foreach(library glm nlohmann fmt CLI stb tweeny)
  if(NOT EXISTS ${HEADER_ONLY_DIR}/${library})
    file(CREATE_LINK /usr/include/${library} ${HEADER_ONLY_DIR}/${library} SYMBOLIC)
  endif()
endforeach()

# The game throws and catches (a broken scene file, say): exceptions on, caught in wasm.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(web_libraries INTERFACE)
target_include_directories(web_libraries SYSTEM INTERFACE ${QUIVER_WEB_DEPS}/prefix/include
                           ${HEADER_ONLY_DIR} ${CMAKE_SOURCE_DIR}/cmake/web-compat)
target_compile_options(web_libraries INTERFACE -Wno-deprecated-experimental-coroutine)
target_compile_definitions(web_libraries INTERFACE FMT_HEADER_ONLY GLM_FORCE_XYZW_ONLY
                           GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(web_libraries INTERFACE ${QUIVER_WEB_DEPS}/prefix/lib/libbox2d.a
                      ${QUIVER_WEB_DEPS}/prefix/lib/libsqlite3.a)

set(QUIVER_WARNINGS -Wall -Wextra)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "src/engine/(render/gl|platform/sdl|platform/web)/")
# The page draws with render/gl; its glyph sheet is shipped, so no font rasteriser is linked.
file(GLOB WEB_BACKEND_SOURCES CONFIGURE_DEPENDS src/engine/render/gl/*.cpp
     src/engine/platform/web/*.cpp)
list(FILTER WEB_BACKEND_SOURCES EXCLUDE REGEX "render/gl/(glyph_sheet|sdl_ttf_library).cpp$")
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS src/game/*.cpp)
file(GLOB_RECURSE AUTOPLAY_SOURCES CONFIGURE_DEPENDS src/app/autoplay/*.cpp)
# The command line's files but those that need SDL (the window, offscreen pictures) and the
# desktop program's main; each program builds them with its own assets folder. The Node
# simulation is the headless-only command line: play and shot say they are not in it.
file(GLOB SESSION_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
list(FILTER SESSION_SOURCES EXCLUDE REGEX "src/app/(main|play_command|shot_command).cpp$")
file(GLOB HEADLESS_ONLY_APP_SOURCES CONFIGURE_DEPENDS src/app/headless_only/*.cpp)

add_library(quiver_engine STATIC ${ENGINE_SOURCES})
target_include_directories(quiver_engine PUBLIC src)
target_compile_options(quiver_engine PRIVATE ${QUIVER_WARNINGS})
target_link_libraries(quiver_engine PUBLIC web_libraries)

add_library(quiver_game STATIC ${GAME_SOURCES})
target_compile_options(quiver_game PRIVATE ${QUIVER_WARNINGS})
target_link_libraries(quiver_game PUBLIC quiver_engine)

add_library(quiver_engine_web STATIC ${WEB_BACKEND_SOURCES})
target_compile_options(quiver_engine_web PRIVATE ${QUIVER_WARNINGS})
target_compile_definitions(quiver_engine_web PUBLIC QUIVER_GLES)
target_link_libraries(quiver_engine_web PUBLIC quiver_engine)

set(WEB_ASSETS_DIR /assets)
set(WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
add_executable(quiver src/app/web/web_main.cpp ${SESSION_SOURCES})
target_compile_options(quiver PRIVATE ${QUIVER_WARNINGS})
target_compile_definitions(quiver PRIVATE QUIVER_ASSETS_DIR="${WEB_ASSETS_DIR}")
target_link_libraries(quiver PRIVATE quiver_game quiver_engine_web)
target_link_options(quiver PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sEXIT_RUNTIME=0 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=ccall
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/engine/platform/web/web_storage_pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${WEB_ASSETS_DIR}"
  "SHELL:--preload-file ${WEB_FONT}@${WEB_FONT}"
  "SHELL:--preload-file ${QUIVER_WEB_DEPS}/shipped/glyph_sheet.bin@/shipped/glyph_sheet.bin")
set_property(TARGET quiver APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/engine/platform/web/web_storage_pre.js
  ${QUIVER_WEB_DEPS}/shipped/glyph_sheet.bin)

# Node, on the real file system (NODERAWFS): the same trace files as the native `quiver sim`.
add_executable(quiver-sim src/app/main.cpp ${SESSION_SOURCES} ${HEADLESS_ONLY_APP_SOURCES}
               ${AUTOPLAY_SOURCES})
target_compile_options(quiver-sim PRIVATE ${QUIVER_WARNINGS})
target_compile_definitions(quiver-sim PRIVATE QUIVER_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
target_link_libraries(quiver-sim PRIVATE quiver_game)
target_link_options(quiver-sim PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1 "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/app/web/sim_node_pre.js")
set_property(TARGET quiver-sim APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/app/web/sim_node_pre.js)
