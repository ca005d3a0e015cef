cmake_minimum_required(VERSION 3.22)

# Each case: the level the file is checked in | the header it includes | what the check must say
# ("ok" when the include is allowed).
set(cases
    "vantor_engine_core|engine/processor/GuipluginAudioProcessor.h|belongs to vantor_engine, which vantor_engine_core does not link"
    "vantor_engine_core|presets/store/SafeFile.h|belongs to vantor_preset_store, which vantor_engine_core does not link"
    "vantor_preset_store|engine/processor/GuipluginAudioProcessor.h|belongs to vantor_engine, which vantor_preset_store does not link"
    "vantor_engine|controls/TopBarMeter.h|belongs to vantor_controls, which vantor_engine does not link"
    "vantor_engine|editor/GuipluginAudioProcessorEditor.h|belongs to vantor_editor, which vantor_engine does not link"
    "vantor_preset_store|presets/browser/ModernPresetMenu.h|belongs to vantor_preset_browser, which vantor_preset_store does not link"
    "vantor_controls|presets/browser/PresetBox.h|belongs to vantor_preset_browser, which vantor_controls does not link"
    "vantor_preset_browser|editor/EditorSettings.h|belongs to vantor_editor, which vantor_preset_browser does not link"
    "vantor_controls|tests/common/TemporaryHome.h|belongs to vantor_test_support, which vantor_controls does not link"
    "vantor_controls|tests/controls/TestWindow.h|belongs to no library"
    "vantor_engine_core|DriveCurve.h|is not a path from the repository root"
    "vantor_engine_core|engine/core/DriveCurve.h|ok"
    "vantor_engine|presets/store/ProcessorPresetManager.h|ok"
    "vantor_controls|engine/core/ParameterIDs.h|ok"
    "vantor_preset_browser|controls/PresetLookAndFeel.h|belongs to vantor_controls, which vantor_preset_browser does not link"
    "vantor_preset_browser|presets/store/ProcessorPresetManager.h|ok"
    "vantor_editor|presets/store/FavoritesManager.h|ok"
    "vantor_editor|presets/browser/ModernPresetSelectorWrapper.h|ok")

file(MAKE_DIRECTORY "${WORK}")
set(failures "")
set(index 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 target)
    list(GET fields 1 header)
    list(GET fields 2 expected)
    math(EXPR index "${index} + 1")

    set(source "${WORK}/Case${index}.cpp")
    file(WRITE "${source}" "#include \"${header}\"\n")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -DRULES=${LAYERS}/${target}.cmake "-DEXTRA_FILES=${source}" -P "${CHECK}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    string(REPLACE "\n" " " output "${output}")

    if(expected STREQUAL "ok")
        if(NOT result EQUAL 0)
            string(APPEND failures "\n  ${target} including ${header} was refused: ${output}")
        endif()
    elseif(result EQUAL 0)
        string(APPEND failures "\n  ${target} including ${header} was let through")
    else()
        string(FIND "${output}" "\"${header}\" ${expected}" found)
        if(found EQUAL -1)
            string(APPEND failures "\n  ${target} including ${header} was refused, but not for \"${expected}\": ${output}")
        endif()
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "The include check went wrong:${failures}")
endif()
message(STATUS "${index} cases as expected")
