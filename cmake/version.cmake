# Writes casino_version.h with the project version and the git commit of the source tree
# (empty outside a git checkout). Run at every build, so that a new commit shows without
# configuring again; the file is rewritten only when its text changes.
#   cmake -DSOURCE_DIR=... -DOUT=... -DVERSION=... -P version.cmake
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND)
    execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=12 HEAD
        WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE commit ERROR_QUIET RESULT_VARIABLE failed
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(failed)
        set(commit "")
    else()
        # Changes not yet committed make the build something the commit alone does not name.
        execute_process(COMMAND "${GIT_EXECUTABLE}" diff --quiet HEAD --
            WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE dirty ERROR_QUIET)
        if(dirty)
            string(APPEND commit "-modified")
        endif()
    endif()
endif()
set(text "// Made by cmake/version.cmake at build time.\n#pragma once\n#define CASINO_VERSION \"${VERSION}\"\n#define CASINO_COMMIT \"${commit}\"\n")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
else()
    set(old "")
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUT}" "${text}")
endif()
