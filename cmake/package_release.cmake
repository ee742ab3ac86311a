# Run by cpack before it installs the package's files: configures and
# builds the programs of the package as a Release build of their own in
# CPACK_ZEMLO_RELEASE_DIR, which the package is then made from. The build
# tree cpack runs in may be a debug or sanitizer build; the package always
# holds optimised programs (stripped by CPACK_STRIP_FILES), at -O2 as
# Debian builds its packages (GCC 12's -O3 also warns falsely of
# overlapping copies in std::string's operator+).
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${CPACK_ZEMLO_SOURCE_DIR} -B ${CPACK_ZEMLO_RELEASE_DIR} -G Ninja
          -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
          -DCMAKE_CXX_COMPILER=${CPACK_ZEMLO_CXX_COMPILER}
          -DZEMLO_SANITIZE=OFF -DZEMLO_FUZZ=OFF -DZEMLO_BENCH=OFF
  OUTPUT_QUIET
  RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "The Release build of the package's programs could not be configured")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${CPACK_ZEMLO_RELEASE_DIR} --target zemlo_distribution
  RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "The Release build of the package's programs failed")
endif()
