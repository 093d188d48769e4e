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
# The profile tab's odds figures, worked out once at build time by this code under Node.js
# (app/web_odds_table.cpp) rather than on the page's first lobby frame.
add_executable(casino_odds_table app/web_odds_table.cpp)
set_target_properties(casino_odds_table PROPERTIES OUTPUT_NAME casino-odds-table SUFFIX .js)
target_link_libraries(casino_odds_table PRIVATE casino_app)
casino_target_options(casino_odds_table)
target_link_options(casino_odds_table PRIVATE ${_web_common} -sENVIRONMENT=node -sNODERAWFS=1
    -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)
set(_odds_table ${CMAKE_BINARY_DIR}/odds_table.cpp)
# The machine's own Node.js: the toolchain's emulator line adds a flag newer ones refuse.
find_program(CASINO_NODE node REQUIRED)
add_custom_command(OUTPUT ${_odds_table}
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${CASINO_NODE}
        $<TARGET_FILE:casino_odds_table> ${_odds_table}
    DEPENDS casino_odds_table COMMENT "Working out the profile tab's odds figures for the page")
# One target makes it, so that the two programs that compile it never write it at once.
add_custom_target(casino_odds_table_cpp DEPENDS ${_odds_table})

add_executable(casino_page app/web_main.cpp ${_odds_table})
set_target_properties(casino_page PROPERTIES OUTPUT_NAME casino SUFFIX .js)
target_link_libraries(casino_page PRIVATE casino_app casino_render)
casino_target_options(casino_page)
add_dependencies(casino_page casino_odds_table_cpp)
target_link_options(casino_page PRIVATE ${_web_common} -sENVIRONMENT=web -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/pre.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${CMAKE_SOURCE_DIR}/assets"
    "SHELL:--preload-file ${CASINO_WEB_FILES}/fonts@/usr/share/fonts/truetype"
    "SHELL:--preload-file ${CASINO_WEB_FILES}/icu@/icu")
set_property(TARGET casino_page APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/pre.js)

# The lobby's frame under Node.js, against the native frame benchmark (tests/web/bench/).
add_executable(casino_frame_bench tests/web/bench/frame_bench.cpp ${_odds_table})
set_target_properties(casino_frame_bench PROPERTIES OUTPUT_NAME casino-frame-bench SUFFIX .js)
target_link_libraries(casino_frame_bench PRIVATE casino_app)
casino_target_options(casino_frame_bench)
add_dependencies(casino_frame_bench casino_odds_table_cpp)
target_link_options(casino_frame_bench PRIVATE ${_web_common} -sENVIRONMENT=node -sNODERAWFS=1
    -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/cli_pre.js")
