# Precompiled JUCE headers for every target of ours that compiles against the one JUCE library.
#
# The JUCE module headers are most of what each of our sources parses. They are compiled once per
# set of flags, in a small target of their own, and every other target with the same flags reuses
# that header (REUSE_FROM). The sets differ in what a compiler may refuse to share a precompiled
# header across: position-independent code (GCC) and symbol visibility (Clang). Test programs add
# GoogleTest's headers.
#
# Call once, after every target exists: it reaches every target the include check knows (each
# library, test, fuzz target and benchmark), plus those named that exist, so a new one gets it
# with no list to keep. A target that does not link the JUCE library (vantor_juce) is left alone.

# The modules our code includes (juce_audio_processors brings the GUI and audio modules below it).
set(VANTOR_JUCE_PCH_HEADERS
    <juce_audio_processors/juce_audio_processors.h>
    <juce_dsp/juce_dsp.h>)

set(VANTOR_TEST_PCH_HEADERS
    <gtest/gtest.h>
    <gmock/gmock.h>)

# What ccache needs to cache compilations with a precompiled header: GCC's preprocessor names the
# header instead of expanding it again when ccache asks it for a source's text, and Clang leaves
# the time of day out of the header, so the same header compiled twice is the same file.
function(vantor_pch_options target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fpch-preprocess)
    elseif(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(${target} PRIVATE "SHELL:-Xclang -fno-pch-timestamp")
    endif()
endfunction()

function(vantor_precompile_juce)
    get_property(checked GLOBAL PROPERTY VANTOR_CHECKED_TARGETS)
    get_target_property(juce_target vantor_juce ALIASED_TARGET)
    if(VANTOR_BUILD_TESTS)
        # GoogleTest's targets, found again here (the tests' folder found them for itself).
        find_package(GTest REQUIRED)
    endif()

    foreach(target IN LISTS checked ARGN)
        if(NOT TARGET ${target})
            continue()
        endif()
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        # What it links, directly or through our other targets (the include check's walk).
        _vantor_linked_targets(${target} "${checked};${juce_target};GTest::gtest" linked)
        if(NOT juce_target IN_LIST linked)
            continue()
        endif()
        if("GTest::gtest" IN_LIST linked)
            set(is_test TRUE)
        else()
            set(is_test FALSE)
        endif()

        # The flags a precompiled header must share with its users. The JUCE library asks for
        # position-independent code, which a program compiles as -fPIE and a library as -fPIC.
        if(type STREQUAL "EXECUTABLE")
            set(code program)
        else()
            set(code library)
        endif()
        get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
        if(NOT visibility)
            set(visibility default)
        endif()
        get_target_property(inlines_hidden ${target} VISIBILITY_INLINES_HIDDEN)
        if(inlines_hidden)
            set(inlines hidden)
        else()
            set(inlines default)
        endif()
        # Only test programs get GoogleTest's headers too: the test mains are two sources.
        if(is_test AND code STREQUAL "program")
            set(kind test)
        else()
            set(kind code)
        endif()
        string(TOLOWER "vantor_pch_${kind}_${code}_${visibility}_${inlines}" donor)
        string(MAKE_C_IDENTIFIER "${donor}" donor)

        if(NOT TARGET ${donor})
            # A target that compiles nothing but the header, made like its users: a program for
            # programs, an object library for libraries.
            set(source "${CMAKE_BINARY_DIR}/pch/${donor}.cpp")
            if(code STREQUAL "program")
                file(CONFIGURE OUTPUT "${source}" CONTENT "int main() { return 0; }\n")
                add_executable(${donor} "${source}")
            else()
                file(CONFIGURE OUTPUT "${source}" CONTENT "// Only the precompiled headers.\n")
                add_library(${donor} OBJECT "${source}")
            endif()
            target_link_libraries(${donor} PRIVATE
                vantor_juce
                vantor_recommended_flags)
            set(headers ${VANTOR_JUCE_PCH_HEADERS})
            if(kind STREQUAL "test")
                target_link_libraries(${donor} PRIVATE GTest::gtest GTest::gmock)
                list(APPEND headers ${VANTOR_TEST_PCH_HEADERS})
            endif()
            if(NOT visibility STREQUAL "default")
                set_target_properties(${donor} PROPERTIES CXX_VISIBILITY_PRESET ${visibility})
            endif()
            if(inlines STREQUAL "hidden")
                set_target_properties(${donor} PROPERTIES VISIBILITY_INLINES_HIDDEN TRUE)
            endif()
            target_precompile_headers(${donor} PRIVATE ${headers})
            vantor_pch_options(${donor})
        endif()

        target_precompile_headers(${target} REUSE_FROM ${donor})
        vantor_pch_options(${target})
    endforeach()
endfunction()
