# The stock figures, the period close, the balance sheet and the crash-safe
# run, added to the finalize library, and their test binary. Included at
# the end of finalize/CMakeLists.txt.
set(ZEMLO_PERIOD_DIR ${CMAKE_CURRENT_LIST_DIR})
set(ZEMLO_PERIOD_SOURCES
  ${ZEMLO_PERIOD_DIR}/stock_figures.cpp
  ${ZEMLO_PERIOD_DIR}/period_close.cpp
  ${ZEMLO_PERIOD_DIR}/balance_sheet.cpp
  ${ZEMLO_PERIOD_DIR}/working_box.cpp
  ${ZEMLO_PERIOD_DIR}/crash_recovery.cpp
)
if(TARGET zemlo_finalize)
  target_sources(zemlo_finalize PRIVATE ${ZEMLO_PERIOD_SOURCES})
  set(ZEMLO_PERIOD_LIB zemlo_finalize)
else()
  add_library(zemlo_finalize_period ${ZEMLO_PERIOD_SOURCES})
  target_link_libraries(zemlo_finalize_period PUBLIC zemlo_datafiles)
  set(ZEMLO_PERIOD_LIB zemlo_finalize_period)
endif()

zemlo_test(finalize_period_test
  SOURCES
    ${ZEMLO_PERIOD_DIR}/stock_figures_test.cpp
    ${ZEMLO_PERIOD_DIR}/period_close_test.cpp
    ${ZEMLO_PERIOD_DIR}/balance_sheet_test.cpp
    ${ZEMLO_PERIOD_DIR}/period_steps_test.cpp
    ${ZEMLO_PERIOD_DIR}/crash_recovery_test.cpp
    ${ZEMLO_PERIOD_DIR}/end_of_file_mark_test.cpp
    ${ZEMLO_PERIOD_DIR}/journal_archive_test.cpp
    ${ZEMLO_PERIOD_DIR}/finalize_test_support.cpp
    ${PROJECT_SOURCE_DIR}/bench/finalize_shop_generator.cpp
    ${PROJECT_SOURCE_DIR}/bench/price_list_generator.cpp
    ${PROJECT_SOURCE_DIR}/bench/literal_stock_rebuild.cpp
  LIBS ${ZEMLO_PERIOD_LIB})

# The kill-and-rerun test: the real program killed before each of its file
# operations in turn, then run again, must leave the files of a run that
# was never interrupted.
add_library(zemlo_kill_after MODULE ${ZEMLO_PERIOD_DIR}/crash_kill_after.cpp)
target_link_libraries(zemlo_kill_after PRIVATE ${CMAKE_DL_LIBS})
add_executable(crash_pty_run ${ZEMLO_PERIOD_DIR}/crash_pty_run.cpp)
target_link_libraries(crash_pty_run PRIVATE util)
set_target_properties(crash_pty_run PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
if(TARGET ZEMLO36F)
  add_test(NAME finalize_kill_and_rerun
           COMMAND ${ZEMLO_PERIOD_DIR}/crash_kill_test.sh $<TARGET_FILE:ZEMLO36F> $<TARGET_FILE:zemlo_kill_after>
                   $<TARGET_FILE:crash_pty_run> ${PROJECT_SOURCE_DIR})
  set_tests_properties(finalize_kill_and_rerun PROPERTIES TIMEOUT 120)
endif()

# Two shop days in a real terminal, the second closing the period.
find_program(ZEMLO_TMUX_PROGRAM tmux)
find_program(ZEMLO_FAKETIME_PROGRAM faketime)
if(ZEMLO_TMUX_PROGRAM AND ZEMLO_FAKETIME_PROGRAM AND TARGET ZEMLO36 AND TARGET ZEMLO36F)
  add_test(NAME e2e_period_close
           COMMAND ${ZEMLO_PERIOD_DIR}/period_e2e.sh ${CMAKE_BINARY_DIR}/bin ${PROJECT_SOURCE_DIR})
  set_tests_properties(e2e_period_close PROPERTIES TIMEOUT 300)
endif()
