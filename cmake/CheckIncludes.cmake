# Checks the quoted includes of one target against the rules VantorLayers.cmake wrote for it.
#   cmake -DRULES=<rules file> [-DSTAMP=<file to touch on success>] [-DEXTRA_FILES=<files>] -P CheckIncludes.cmake
# EXTRA_FILES are checked as if the target listed them (the layer tests use this).

cmake_minimum_required(VERSION 3.22)

include("${RULES}")

set(problems "")
foreach(file IN LISTS FILES EXTRA_FILES)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    file(RELATIVE_PATH shown "${ROOT}" "${file}")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")

        if(header IN_LIST ALLOWED)
            continue()
        endif()
        if(FREE_PREFIX AND header MATCHES "^${FREE_PREFIX}" AND EXISTS "${ROOT}/${header}")
            continue()
        endif()

        list(FIND ALL_HEADERS "${header}" index)
        if(NOT EXISTS "${ROOT}/${header}")
            string(APPEND problems "\n  ${shown}: \"${header}\" is not a path from the repository root")
        elseif(index EQUAL -1)
            string(APPEND problems "\n  ${shown}: \"${header}\" belongs to no library; list it in its folder's CMakeLists.txt")
        else()
            list(GET ALL_OWNERS ${index} owner)
            string(APPEND problems "\n  ${shown}: \"${header}\" belongs to ${owner}, which ${TARGET} does not link")
        endif()
    endforeach()
endforeach()

if(problems)
    string(REPLACE ";" ", " linked "${LINKED}")
    if(NOT linked)
        set(linked "nothing of ours")
    endif()
    message(FATAL_ERROR "Include against the layers in ${TARGET} (it links ${linked}):${problems}")
endif()

if(STAMP)
    file(TOUCH "${STAMP}")
endif()
