# A warning in our own code stops the build, so none can land.
#
# The flag goes on each of our source files rather than on targets: some of our targets compile
# JUCE's sources as well (the JUCE library, the host tool's own JUCE, the VST3 wrapper in a fuzz
# component), and JUCE's warnings are not ours to fix. Files generated into the build tree (JUCE's
# binary data and library code, the precompiled header stubs) are not ours either.

# Call once, after every target exists: walks every folder of the project.
function(vantor_warnings_stop_the_build)
    if(MSVC)
        set(flag /WX)
    else()
        set(flag -Werror)
    endif()

    set(folders "${PROJECT_SOURCE_DIR}")
    while(folders)
        list(POP_FRONT folders folder)
        get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
        list(APPEND folders ${subfolders})
        get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)

        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
                continue()
            endif()

            get_target_property(sources ${target} SOURCES)
            set(ours "")
            foreach(source IN LISTS sources)
                if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(c|cc|cpp|cxx|mm)$")
                    continue()
                endif()
                get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${folder}")
                file(RELATIVE_PATH in_project "${PROJECT_SOURCE_DIR}" "${path}")
                file(RELATIVE_PATH in_build "${PROJECT_BINARY_DIR}" "${path}")
                if(NOT in_project MATCHES "^\\.\\./" AND in_build MATCHES "^\\.\\./")
                    list(APPEND ours "${path}")
                endif()
            endforeach()

            if(ours)
                set_property(SOURCE ${ours} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS ${flag})
            endif()
        endforeach()
    endwhile()
endfunction()
