# Every layer is one library built from the sources of its folder, so adding a file
# never means editing this list. Each links only the layers below it (tools/check_layers
# holds the same order for the #include lines); docs/architecture.md draws the map.

function(brimolax_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir ${L_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${L_DEPS})
endfunction()

# The platform: its interfaces, then the raster and vector surfaces and the two backends.
brimolax_layer(brimolax_platform DIRS platform)
brimolax_layer(brimolax_raster DIRS platform/raster DEPS brimolax_platform Qt6::Gui)
brimolax_layer(brimolax_vector DIRS platform/vector DEPS brimolax_raster Qt6::Svg)
brimolax_layer(brimolax_headless DIRS platform/headless DEPS brimolax_raster)
brimolax_layer(brimolax_qt DIRS platform/qt DEPS brimolax_raster Qt6::Widgets)
set_target_properties(brimolax_qt PROPERTIES AUTOMOC ON)
brimolax_layer(brimolax_resources DIRS resources DEPS brimolax_raster)

# The engine, then the application state, the paint code and the commands.
brimolax_layer(brimolax_model DIRS model DEPS brimolax_platform)
brimolax_layer(brimolax_detect DIRS detect detect/exact DEPS brimolax_model)
brimolax_layer(brimolax_stats DIRS stats DEPS brimolax_detect Threads::Threads)
brimolax_layer(brimolax_state DIRS state DEPS brimolax_model)
brimolax_layer(brimolax_draw DIRS draw DEPS brimolax_state brimolax_stats brimolax_resources)
# The shell in rooms, each using only the rooms before it: one rule per setting, the
# dialogs that read their fields and call the rules, the commands, the mouse on each
# view, and the main window with its menu table.
brimolax_layer(brimolax_rules DIRS shell/rules DEPS brimolax_draw)
brimolax_layer(brimolax_dialogs DIRS shell/dialogs DEPS brimolax_rules)
brimolax_layer(brimolax_commands DIRS shell/commands DEPS brimolax_dialogs brimolax_vector)
# The About box and the partial results of sharded simulations (brimolax-cli, Python)
# name the version that made them (programVersion).
target_compile_definitions(brimolax_commands PRIVATE BRIMOLAX_VERSION="${PROJECT_VERSION}")
brimolax_layer(brimolax_input DIRS shell/input DEPS brimolax_commands)
brimolax_layer(brimolax_window DIRS shell/window DEPS brimolax_input)

# The straightforward readings of the processing rules, kept beside the tests: the
# equivalence tests and the benchmarks compare the production code against them.
brimolax_layer(brimolax_reference DIRS tests/reference DEPS brimolax_detect)

# The CLI's commands are a library, so that tests run them in their own process (every
# allocation failure included); the executable is its main() alone.
file(GLOB cli_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cli/*.cpp)
list(REMOVE_ITEM cli_sources ${PROJECT_SOURCE_DIR}/cli/main.cpp)
add_library(brimolax_cli STATIC ${cli_sources})
target_include_directories(brimolax_cli PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(brimolax_cli PUBLIC brimolax_commands brimolax_headless nlohmann_json::nlohmann_json CLI11::CLI11)
add_executable(brimolax-cli ${PROJECT_SOURCE_DIR}/cli/main.cpp)
target_link_libraries(brimolax-cli PRIVATE brimolax_cli)

file(GLOB app_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/*.cpp)
add_executable(brimolax ${app_sources})
target_link_libraries(brimolax PRIVATE brimolax_window brimolax_qt)

# Integer width is behaviour in the engine (16-bit records, 32-bit costs), so every
# narrowing there is written out.
foreach(engine brimolax_model brimolax_detect brimolax_stats brimolax_state)
  target_compile_options(${engine} PRIVATE -Wconversion)
endforeach()

if(BRIMOLAX_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # One test program per folder of tests/, linking the layer it is named after (and the
  # headless backend the tests drive it through).
  set(test_layers platform model detect stats state shell draw cli qt)
  foreach(layer ${test_layers})
    file(GLOB test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${layer}/*.cpp)
    add_executable(tests_${layer} ${test_sources})
    target_include_directories(tests_${layer} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(tests_${layer} PRIVATE GTest::gtest_main brimolax_headless)
    # The font library's process-long cache is the one leak LeakSanitizer is told to
    # ignore (tests/qt_libraries.supp), without its report on standard error, which the
    # CLI's tests read; everything of ours is still checked.
    gtest_discover_tests(tests_${layer} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
      ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/qt_libraries.supp:print_suppressions=0")
  endforeach()
  foreach(pair platform:brimolax_vector model:brimolax_model detect:brimolax_reference stats:brimolax_stats stats:brimolax_reference
               state:brimolax_state shell:brimolax_window draw:brimolax_window qt:brimolax_qt qt:brimolax_window)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 layer)
    list(GET pair 1 lib)
    target_link_libraries(tests_${layer} PRIVATE ${lib})
  endforeach()
  # Random sessions of the window: the bounded ones run in tests_shell and tests_qt,
  # long ones in brimolax_soak (tools/soak).
  brimolax_layer(brimolax_session DIRS tests/session DEPS brimolax_window brimolax_headless)
  target_link_libraries(tests_shell PRIVATE brimolax_session)
  target_link_libraries(tests_qt PRIVATE brimolax_session)
  # The Qt window's keys are typed through Qt's own test events, which also try shortcuts.
  find_package(Qt6 REQUIRED COMPONENTS Test)
  target_link_libraries(tests_qt PRIVATE Qt6::Test)
  target_link_libraries(tests_cli PRIVATE brimolax_session)
  add_executable(brimolax_soak tests/soak/soak_main.cpp)
  target_include_directories(brimolax_soak PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(brimolax_soak PRIVATE brimolax_session)
  # The CLI is tested as a program (its tests run the built executable) and in-process
  # (its commands under the allocation-failure loops and the fuzzers).
  target_link_libraries(tests_cli PRIVATE brimolax_cli)
  target_compile_definitions(tests_cli PRIVATE BRIMOLAX_CLI="$<TARGET_FILE:brimolax-cli>"
                                                BRIMOLAX_README="${PROJECT_SOURCE_DIR}/README.md")
  add_dependencies(tests_cli brimolax-cli)
endif()

if(BRIMOLAX_BENCH)
  find_package(benchmark REQUIRED)
  file(GLOB bench_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  add_executable(brimolax_bench ${bench_sources})
  target_include_directories(brimolax_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(brimolax_bench PRIVATE brimolax_window brimolax_cli brimolax_reference
                        benchmark::benchmark_main)
endif()
