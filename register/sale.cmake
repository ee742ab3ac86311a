# Ringing up a sale: the arithmetic of lines and totals, the tender rules,
# the docket layouts, and their tests.
target_sources(zemlo_register PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sale_arithmetic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tender_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/docket_format.cpp
)

zemlo_test(sale_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sale_arithmetic_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tender_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/docket_format_test.cpp
  LIBS zemlo_register)
