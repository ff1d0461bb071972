# Shared build settings and the helpers every area uses to declare its
# libraries, tests and benchmarks.

find_program(KIVREL_CCACHE ccache)
if(KIVREL_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${KIVREL_CCACHE}")
endif()

add_library(kivrel_warnings INTERFACE)
target_compile_options(kivrel_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(KIVREL_WERROR)
    target_compile_options(kivrel_warnings INTERFACE -Werror)
endif()
# In a batch every source is an included file to GCC, so a class a source
# defines for itself (a Private) that holds a type from its anonymous
# namespace draws this warning although nothing else can see either.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(kivrel_warnings INTERFACE
        $<$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>:-Wno-subobject-linkage>)
endif()
target_compile_definitions(kivrel_warnings INTERFACE
    QT_NO_KEYWORDS QT_NO_FOREACH QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER)

# kivrel_library(<target> SOURCES ... [LIBS ...])
# One static library per area of src/. Headers are included as "area/Header.h".
function(kivrel_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_LIBS} PRIVATE kivrel_warnings)
endfunction()

# kivrel_test(<name> SOURCES ... [LIBS ...] [DISPLAY_LOCK] [TIMEOUT s] [ALONE cases ...]
#             [PROPERTIES prop value ...])
# A GoogleTest binary; every test case becomes one ctest entry. Test binaries
# run on the headless test desktop with private HOME/XDG folders (see
# tests/support/TestMain.cpp). DISPLAY_LOCK gives a desktop to itself to each
# test that needs the X server alone (grabs, pointer, clipboard) and to those
# that show any window, since a window may lie under another test's XTest
# click; a test run without it fails when it shows a window. Such a test asks
# ctest for one "displays" resource: one at a time on an ordinary display,
# several at a time when scripts/test-desktop started several desktops
# (cmake/KivrelTestDesktops.cmake). ALONE names the cases
# (Suite.Case) that change the whole desktop, such as its work area, and so
# run while no other test does. PROPERTIES are further ctest properties of
# every case (a fixture it needs).
# ctest reads the resources the test desktops offer (the desktops and the
# live slots) from cmake/KivrelTestDesktops.cmake in every folder with tests.
function(kivrel_read_test_resources)
    get_property(includes DIRECTORY PROPERTY TEST_INCLUDE_FILES)
    if(NOT "${PROJECT_SOURCE_DIR}/cmake/KivrelTestDesktops.cmake" IN_LIST includes)
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES
            "${PROJECT_SOURCE_DIR}/cmake/KivrelTestDesktops.cmake")
    endif()
endfunction()

function(kivrel_test name)
    cmake_parse_arguments(ARG "DISPLAY_LOCK" "TIMEOUT" "SOURCES;LIBS;ALONE;PROPERTIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} kivrel_test_support kivrel_warnings)
    # The shared system headers, read once (tests/support/CMakeLists.txt).
    # Loading them costs about a second, more than the moc file reads.
    if(KIVREL_TEST_PCH)
        target_precompile_headers(${name} REUSE_FROM kivrel_test_pch)
        set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp"
            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    # Sanitizer builds run several times slower (scripts/test-asan sets it).
    if(KIVREL_TEST_TIMEOUT_FACTOR)
        math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${KIVREL_TEST_TIMEOUT_FACTOR}")
    endif()
    set(props TIMEOUT ${ARG_TIMEOUT} ${ARG_PROPERTIES})
    # The long ones start first: a run that keeps them for the end waits for
    # them alone (a fresh clone has no record of the tests' times).
    if(ARG_TIMEOUT GREATER_EQUAL 300)
        list(APPEND props COST ${ARG_TIMEOUT})
    endif()
    kivrel_read_test_resources()
    if(ARG_DISPLAY_LOCK)
        list(APPEND props RESOURCE_GROUPS displays:1)
    else()
        list(APPEND props ENVIRONMENT KIVREL_TEST_UNLOCKED=1)
    endif()
    if(ARG_ALONE)
        list(JOIN ARG_ALONE ":" alone)
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            DISCOVERY_TIMEOUT 60
            TEST_FILTER "${alone}"
            PROPERTIES ${props} RUN_SERIAL TRUE)
        set(others TEST_FILTER "-${alone}")
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        ${others}
        PROPERTIES ${props})
endfunction()

# kivrel_bench(<name> SOURCES ... [LIBS ...] [GUI_MAIN])
# GUI_MAIN: the shared main with a Qt application (bench/GuiBenchMain.cpp),
# running with the heap the application runs with and its painting kept on
# the GUI thread as the application's (platform/linux/GuiThreadRaster.h).
function(kivrel_bench name)
    cmake_parse_arguments(ARG "GUI_MAIN" "" "SOURCES;LIBS" ${ARGN})
    if(ARG_GUI_MAIN)
        list(APPEND ARG_SOURCES "${PROJECT_SOURCE_DIR}/bench/GuiBenchMain.cpp")
        list(APPEND ARG_LIBS Qt6::Widgets kivrel_large_page_heap kivrel_gui_thread_raster)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark kivrel_warnings)
endfunction()

# kivrel_module_library(<target> SOURCES ... [LIBS ...])
# A shared library in build/lib for code whose dependencies are heavy (FFmpeg,
# PulseAudio, ONNX Runtime): the application opens it on first use
# (config/Modules.h), tests and benchmarks may link it directly. Static
# libraries it takes in must be built position-independent.
function(kivrel_module_library target)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${target} SHARED ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_LIBS} PRIVATE kivrel_warnings)
    # Installed beside each other in lib/kivrel (where config/Modules.h looks
    # first), with the libraries they bring along (ONNX Runtime).
    set_target_properties(${target} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib"
        POSITION_INDEPENDENT_CODE ON
        # The same run path in the build tree, where they lie beside each
        # other too: a build path made for rewriting at install ends in an
        # empty entry, which the loader reads as the current directory.
        BUILD_WITH_INSTALL_RPATH ON
        INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${target} LIBRARY DESTINATION lib/kivrel)
endfunction()

# kivrel_live_test(<name> ARGS ... [VERDICT <text>...] [FILES <name>...]
#                  [PICTURES <name>...] [VIDEOS <name>...] [EXPORTS <name>...] [GIFS <name>...]
#                  [HISTORY <n> | DEMO_HISTORY <n>] [KEEP_SETTINGS] [THEME <light|dark>]
#                  [TRAYER] [XMESSAGE] [IBUS]
#                  [TIMEOUT <s>] [DESKTOPS <n>] [ONE_MONITOR] [ENV NAME=VALUE...]
#                  [CAPTURE_HOTKEY <combo>] [EXIT_CODE <n>] [FAIL_LINES <n>]
#                  [SETTINGS_UNCHANGED] [SAVE_FOLDER] [NO_WM])
# A real kivrel run as one test, on a test desktop of its own
# (scripts/test-desktop), judged by kivrel_live_run: kivrel ends with 0,
# prints every VERDICT text and leaves every FILE in
# build/screenshots/live/<name>/, which "@OUT@" in ARGS names; PICTURES are
# such files that are window pictures and must show more than one colour. VIDEOS are
# read with ffprobe (1.5 to 6 s, the frames the printed selection's size),
# EXPORTS the same but only of the selection's shape (a background frames
# them), GIFS with ImageMagick's identify (an animation). HISTORY seeds
# that many capture records (DEMO_HISTORY: demo pictures, a GIF and a video),
# THEME stores that theme; TRAYER, XMESSAGE and IBUS start a tray, a
# window of another program or the input method first. DESKTOPS, ONE_MONITOR,
# ENV, CAPTURE_HOTKEY and SAVE_FOLDER shape the desktop and the profile; EXIT_CODE (0 when
# not given), FAIL_LINES, SETTINGS_UNCHANGED and KEEP_SETTINGS (that and the
# history's layout kept at 1) judge the run (see tests/devtools/live/LiveRun.cpp).
# NO_WM runs the desktop without its window manager.
function(kivrel_live_test name)
    cmake_parse_arguments(ARG "TRAYER;XMESSAGE;IBUS;ONE_MONITOR;SETTINGS_UNCHANGED;SAVE_FOLDER;KEEP_SETTINGS;NO_WM"
        "HISTORY;DEMO_HISTORY;THEME;TIMEOUT;DESKTOPS;CAPTURE_HOTKEY;EXIT_CODE;FAIL_LINES;PROCESSORS"
        "ARGS;VERDICT;FILES;PICTURES;VIDEOS;EXPORTS;GIFS;ON_SCREEN;ENV" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    if(KIVREL_TEST_TIMEOUT_FACTOR)
        math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${KIVREL_TEST_TIMEOUT_FACTOR}")
    endif()
    math(EXPR runMs "(${ARG_TIMEOUT} - 20) * 1000")
    set(command "${PROJECT_SOURCE_DIR}/scripts/test-desktop" $<TARGET_FILE:kivrel_live_run>
        --kivrel $<TARGET_FILE:kivrel> --out "${PROJECT_BINARY_DIR}/screenshots/live/${name}"
        --timeout-ms ${runMs})
    # Each listed value as "--<option> <value>".
    foreach(entry VERDICT:verdict FILES:file PICTURES:picture VIDEOS:video EXPORTS:export GIFS:gif
            ON_SCREEN:on-screen)
        string(REPLACE ":" ";" parts "${entry}")
        list(GET parts 0 kind)
        list(GET parts 1 option)
        foreach(value IN LISTS ARG_${kind})
            list(APPEND command --${option} "${value}")
        endforeach()
    endforeach()
    if(ARG_HISTORY)
        list(APPEND command --history ${ARG_HISTORY})
    endif()
    if(ARG_DEMO_HISTORY)
        list(APPEND command --demo-history ${ARG_DEMO_HISTORY})
    endif()
    if(ARG_THEME)
        list(APPEND command --theme ${ARG_THEME})
    endif()
    foreach(flag TRAYER XMESSAGE IBUS ONE_MONITOR SETTINGS_UNCHANGED SAVE_FOLDER KEEP_SETTINGS)
        if(ARG_${flag})
            string(TOLOWER "${flag}" option)
            string(REPLACE "_" "-" option "${option}")
            list(APPEND command --${option})
        endif()
    endforeach()
    foreach(value DESKTOPS CAPTURE_HOTKEY EXIT_CODE FAIL_LINES)
        if(DEFINED ARG_${value})
            string(TOLOWER "${value}" option)
            string(REPLACE "_" "-" option "${option}")
            list(APPEND command --${option} "${ARG_${value}}")
        endif()
    endforeach()
    foreach(variable IN LISTS ARG_ENV)
        list(APPEND command --env "${variable}")
    endforeach()
    list(APPEND command -- ${ARG_ARGS})
    if(ARG_NO_WM)
        list(PREPEND command env KIVREL_TEST_DESKTOP_NO_WM=1)
    endif()
    add_test(NAME live.${name} COMMAND ${command})
    kivrel_read_test_resources()
    # A live run mostly waits: for its windows, its timers and the fixed
    # pauses of its scripts (the flow suite kept a seventh of one processor
    # busy over its four minutes). Each takes one processor of ctest's count
    # (PROCESSORS for one that computes more) and one of the few "live"
    # slots scripts/test-desktop offers, and they sort before every other
    # test: started first, a few at a time, they wait while the other tests
    # compute, instead of queueing for two free processors at the end of
    # the run. 77: the run needs a program this machine lacks (the input
    # method).
    if(NOT ARG_PROCESSORS)
        set(ARG_PROCESSORS 1)
    endif()
    math(EXPR cost "${ARG_TIMEOUT} + 10000")
    set_tests_properties(live.${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} PROCESSORS ${ARG_PROCESSORS}
        RESOURCE_GROUPS live:1 LABELS live SKIP_RETURN_CODE 77 COST ${cost})
endfunction()
