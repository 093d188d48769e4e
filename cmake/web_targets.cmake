# The browser build's two programs (scripts/web.sh configures and builds them):
#   casino-cli.js  the command line under Node.js (`node casino-cli.js play --script F --seed N`),
#                  on the machine's own files, as the native `casino` reads them;
#   casino.js      the page: the window's front end on a canvas, its files preloaded at the
#                  paths the native build reads them from.

set(_web_common -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8','lengthBytesUTF8']")

# Node.js has no window: the window's entry point gives way to one that says so.
set_property(TARGET casino PROPERTY SOURCES ${CMAKE_SOURCE_DIR}/app/main.cpp ${CMAKE_SOURCE_DIR}/app/window_shot.cpp
    ${CMAKE_SOURCE_DIR}/app/web_cli.cpp)
set_target_properties(casino PROPERTIES OUTPUT_NAME casino-cli SUFFIX .js)
# Node's own fetch cannot read a local .wasm file: the module is compiled synchronously instead.
target_link_options(casino PRIVATE ${_web_common} -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
    -sEXIT_RUNTIME=1 "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/cli_pre.js")
set_property(TARGET casino APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/cli_pre.js)

if(NOT CASINO_WEB_FILES)
    message(FATAL_ERROR "the page needs -DCASINO_WEB_FILES=<folder of its fonts and ICU data> (scripts/web.sh)")
endif()
add_executable(casino_page app/web_main.cpp)
set_target_properties(casino_page PROPERTIES OUTPUT_NAME casino SUFFIX .js)
target_link_libraries(casino_page PRIVATE casino_app casino_render)
casino_target_options(casino_page)
target_link_options(casino_page PRIVATE ${_web_common} -sENVIRONMENT=web -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${CMAKE_SOURCE_DIR}/assets"
    "SHELL:--preload-file ${CASINO_WEB_FILES}/fonts@/usr/share/fonts/truetype"
    "SHELL:--preload-file ${CASINO_WEB_FILES}/icu@/icu")
set_property(TARGET casino_page APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/pre.js)
