# The browser build's libraries. scripts/web.sh builds them for WebAssembly from Debian's
# source packages into CASINO_WEB_DEPS (static archives and headers); this file gives them the
# target names the native build finds on the system, so that the rest of the build is shared.
# The header-only libraries come from the same Debian -dev packages as natively.

if(NOT CASINO_WEB_DEPS)
    message(FATAL_ERROR "the browser build needs -DCASINO_WEB_DEPS=<prefix> (scripts/web.sh sets it)")
endif()
set(_web_inc ${CASINO_WEB_DEPS}/include)
set(_web_lib ${CASINO_WEB_DEPS}/lib)

# casino_web_target(NAME ARCHIVE... [DEFINES d...]): an imported target over static archives,
# in link order.
function(casino_web_target name)
    cmake_parse_arguments(W "" "" "ARCHIVES;DEFINES;INCLUDES" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(libs)
    foreach(a ${W_ARCHIVES})
        if(NOT EXISTS ${_web_lib}/${a})
            message(FATAL_ERROR "the browser build's ${a} is missing from ${_web_lib}: run scripts/web.sh")
        endif()
        list(APPEND libs ${_web_lib}/${a})
    endforeach()
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_web_inc};${W_INCLUDES}"
        INTERFACE_LINK_LIBRARIES "${libs}" INTERFACE_COMPILE_DEFINITIONS "${W_DEFINES}")
endfunction()

casino_web_target(SQLite::SQLite3 ARCHIVES libsqlite3.a)
casino_web_target(ICU::i18n ARCHIVES libicui18n.a)
casino_web_target(ICU::uc ARCHIVES libicuuc.a libicudata.a)
casino_web_target(fmt::fmt DEFINES FMT_HEADER_ONLY=1)
casino_web_target(spdlog::spdlog DEFINES SPDLOG_HEADER_ONLY=1 SPDLOG_FMT_EXTERNAL=1)
casino_web_target(nlohmann_json::nlohmann_json)
casino_web_target(CLI11::CLI11)
casino_web_target(PkgConfig::SODIUM ARCHIVES libsodium.a)
casino_web_target(PkgConfig::SDL2 ARCHIVES libSDL2_ttf.a libSDL2_image.a libSDL2_mixer.a libfreetype.a libpng16.a libz.a
    libSDL2.a INCLUDES ${_web_inc}/SDL2)
# The browser's fetch stands in for libcurl (platform/src/web/).
add_library(CURL::libcurl INTERFACE IMPORTED GLOBAL)
set(SDL2_FOUND ON)
