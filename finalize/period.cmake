# The stock figures, the period close, the balance sheet and the crash-safe
# run, added to the finalize library, and their test binary. Included at
# the end of finalize/CMakeLists.txt.
set(ZEMLO_PERIOD_DIR ${CMAKE_CURRENT_LIST_DIR})
set(ZEMLO_PERIOD_SOURCES
  ${ZEMLO_PERIOD_DIR}/stock_figures.cpp
  ${ZEMLO_PERIOD_DIR}/period_close.cpp
  ${ZEMLO_PERIOD_DIR}/balance_sheet.cpp
  ${ZEMLO_PERIOD_DIR}/working_box.cpp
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
    ${ZEMLO_PERIOD_DIR}/finalize_test_support.cpp
    ${PROJECT_SOURCE_DIR}/bench/finalize_shop_generator.cpp
    ${PROJECT_SOURCE_DIR}/bench/price_list_generator.cpp
    ${PROJECT_SOURCE_DIR}/bench/literal_stock_rebuild.cpp
  LIBS ${ZEMLO_PERIOD_LIB})
