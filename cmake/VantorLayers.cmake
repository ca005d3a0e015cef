# One static library per level of the plug-in, and a build step that holds every library, test
# and benchmark to the includes its links allow.
#
# A header belongs to the target that lists it, or that lists the .cpp beside it. A quoted
# include must name a header from the repository root ("engine/core/DriveCurve.h") that belongs to the
# including target itself or to a target it links, directly or through others. Anything else stops
# the build before the target compiles, naming the file, the header and its owner. Only targets
# made by vantor_add_library, vantor_add_test or vantor_check_includes take part.

set(VANTOR_LAYER_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/CheckIncludes.cmake")

# vantor_add_library(<name> SOURCES <.cpp and header-only .h files> LINKS <targets>)
# Links are PUBLIC: a level's headers include the headers of the levels below it. A level with no
# sources yet is an interface library, so those above can already link it.
function(vantor_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})

    if(NOT ARG_SOURCES)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_LINKS})
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    else()
        add_library(${name} STATIC ${ARG_SOURCES})
        target_link_libraries(${name}
            PUBLIC
                ${ARG_LINKS}
            PRIVATE
                vantor_recommended_flags)
        # Code ends up inside the plug-in modules (shared objects), which export only their
        # entry points.
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
        set_target_properties(${name} PROPERTIES
            POSITION_INDEPENDENT_CODE TRUE
            VISIBILITY_INLINES_HIDDEN TRUE
            C_VISIBILITY_PRESET hidden
            CXX_VISIBILITY_PRESET hidden)
    endif()

    set_property(GLOBAL APPEND PROPERTY VANTOR_HEADER_OWNERS ${name})
    vantor_check_includes(${name})
endfunction()

# Registers an executable for the include check. FREE_PREFIX names a folder whose headers it may
# include without linking their owner (tests share their helpers that way).
function(vantor_check_includes name)
    cmake_parse_arguments(ARG "" "FREE_PREFIX" "" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY VANTOR_CHECKED_TARGETS ${name})
    set_property(TARGET ${name} PROPERTY VANTOR_FREE_PREFIX "${ARG_FREE_PREFIX}")
endfunction()

# The project's files a target lists, absolute, and the headers it owns, relative to the root.
function(_vantor_target_files target out_files out_headers)
    set(files "")
    set(headers "")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set(${out_files} "" PARENT_SCOPE)
        set(${out_headers} "" PARENT_SCOPE)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<")
            continue()
        endif()
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${dir}")
        file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${path}")
        if(relative MATCHES "^\\.\\./" OR NOT EXISTS "${path}")
            continue()
        endif()
        list(APPEND files "${path}")
        if(path MATCHES "\\.h$")
            list(APPEND headers "${relative}")
        else()
            string(REGEX REPLACE "\\.[^./]+$" ".h" header "${path}")
            if(EXISTS "${header}")
                file(RELATIVE_PATH relative_header "${PROJECT_SOURCE_DIR}" "${header}")
                list(APPEND headers "${relative_header}")
                list(APPEND files "${header}")
            endif()
        endif()
    endforeach()
    list(REMOVE_DUPLICATES files)
    list(REMOVE_DUPLICATES headers)
    set(${out_files} "${files}" PARENT_SCOPE)
    set(${out_headers} "${headers}" PARENT_SCOPE)
endfunction()

# Every checked target that <target> links, directly or through others (aliases resolved).
function(_vantor_linked_targets target checked out_var)
    set(found "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        get_target_property(direct ${current} LINK_LIBRARIES)
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(item IN LISTS direct interface)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
            if(NOT TARGET "${item}")
                continue()
            endif()
            get_target_property(aliased ${item} ALIASED_TARGET)
            if(aliased)
                set(item ${aliased})
            endif()
            if(item IN_LIST checked AND NOT item IN_LIST found AND NOT item STREQUAL target)
                list(APPEND found ${item})
                list(APPEND queue ${item})
            endif()
        endforeach()
    endwhile()
    set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# Call once, after every target exists: writes each checked target's rules and hangs the check in
# front of its compilation.
function(vantor_enforce_layers)
    # The JUCE library compiles JUCE only: code of ours added there would escape every check.
    get_target_property(juce_target vantor_juce ALIASED_TARGET)
    get_target_property(juce_sources ${juce_target} SOURCES)
    foreach(source IN LISTS juce_sources)
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}/modules/vst3")
        file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${path}")
        if(EXISTS "${path}" AND NOT relative MATCHES "^\\.\\./")
            message(FATAL_ERROR "${relative} is compiled into ${juce_target}, the JUCE library; "
                "list it in its folder's library instead (vantor_add_library)")
        endif()
    endforeach()

    get_property(owners GLOBAL PROPERTY VANTOR_HEADER_OWNERS)
    get_property(checked GLOBAL PROPERTY VANTOR_CHECKED_TARGETS)

    # Who owns which header, for the messages.
    set(all_headers "")
    set(all_owners "")
    foreach(target IN LISTS checked)
        _vantor_target_files(${target} files_${target} headers_${target})
        if(target IN_LIST owners)
            foreach(header IN LISTS headers_${target})
                list(APPEND all_headers "${header}")
                list(APPEND all_owners "${target}")
            endforeach()
        endif()
    endforeach()

    foreach(target IN LISTS checked)
        _vantor_linked_targets(${target} "${checked}" linked)
        set(allowed ${headers_${target}})
        foreach(other IN LISTS linked)
            list(APPEND allowed ${headers_${other}})
        endforeach()
        get_target_property(free_prefix ${target} VANTOR_FREE_PREFIX)

        set(files "${files_${target}}")
        set(rules "${CMAKE_BINARY_DIR}/layers/${target}.cmake")
        set(stamp "${CMAKE_BINARY_DIR}/layers/${target}.checked")
        file(CONFIGURE OUTPUT "${rules}" CONTENT [[
set(TARGET "@target@")
set(ROOT "@PROJECT_SOURCE_DIR@")
set(FILES "@files@")
set(ALLOWED "@allowed@")
set(LINKED "@linked@")
set(FREE_PREFIX "@free_prefix@")
set(ALL_HEADERS "@all_headers@")
set(ALL_OWNERS "@all_owners@")
]] @ONLY)

        if(NOT files)
            continue()
        endif()
        add_custom_command(OUTPUT "${stamp}"
            COMMAND "${CMAKE_COMMAND}" -DRULES=${rules} -DSTAMP=${stamp} -P "${VANTOR_LAYER_SCRIPT}"
            DEPENDS ${files} "${rules}" "${VANTOR_LAYER_SCRIPT}"
            COMMENT "Checking the includes of ${target}"
            VERBATIM)
        add_custom_target(${target}_includes DEPENDS "${stamp}")
        add_dependencies(${target} ${target}_includes)
    endforeach()
endfunction()
