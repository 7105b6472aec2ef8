# The Python module `brimolax` (python/), built with pybind11 for the interpreter that has
# NumPy: Debian's /usr/bin/python3 unless -DPython3_EXECUTABLE=... names another (a version
# manager's python3 may come first on PATH without the distribution's packages). It
# lands in <build>/python beside its type stubs; PYTHONPATH=<build>/python imports it.
if(NOT DEFINED Python3_EXECUTABLE AND EXISTS /usr/bin/python3)
  set(Python3_EXECUTABLE /usr/bin/python3)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter Development.Module NumPy)
find_package(pybind11 CONFIG REQUIRED)

file(GLOB python_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/python/*.cpp)
pybind11_add_module(brimolax_python MODULE ${python_sources})
set_target_properties(brimolax_python PROPERTIES OUTPUT_NAME brimolax LIBRARY_OUTPUT_DIRECTORY
                                                 ${CMAKE_BINARY_DIR}/python)
target_link_libraries(brimolax_python PRIVATE brimolax_cli)
add_custom_command(TARGET brimolax_python POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/python/brimolax.pyi
                           ${CMAKE_BINARY_DIR}/python/brimolax.pyi)

if(BRIMOLAX_TESTS)
  # pytest through ctest, one test per file of tests/python, with the module and the CLI
  # of this build. A sanitised module needs the sanitizer's runtime loaded before the
  # interpreter starts, and the C++ runtime with it (the sanitizer finds the exception
  # machinery it wraps only among what is loaded first); the interpreter's own memory is
  # not ours to check for leaks (the engine's are, in tests_cli).
  set(python_environment "PYTHONPATH=${CMAKE_BINARY_DIR}/python" "BRIMOLAX_CLI=$<TARGET_FILE:brimolax-cli>"
                         "MPLBACKEND=Agg" "PYTHONDONTWRITEBYTECODE=1")
  if(BRIMOLAX_SANITIZE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so OUTPUT_VARIABLE asan_runtime
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.so OUTPUT_VARIABLE cxx_runtime
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND python_environment "LD_PRELOAD=${asan_runtime}:${cxx_runtime}" "ASAN_OPTIONS=detect_leaks=0")
  endif()
  file(GLOB python_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/python/test_*.py)
  foreach(test ${python_tests})
    get_filename_component(name ${test} NAME_WE)
    add_test(NAME python.${name} COMMAND ${Python3_EXECUTABLE} -m pytest -q -p no:cacheprovider ${test})
    set_tests_properties(python.${name} PROPERTIES ENVIRONMENT "${python_environment}")
  endforeach()
  add_dependencies(brimolax_python brimolax-cli)
endif()
