# Ringing up a sale: article entry, the totals and the payment, the docket,
# and their tests.
target_sources(zemlo_register PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sale_arithmetic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tender_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/docket_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/article_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settle_totals.cpp
)

zemlo_test(sale_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/sale_arithmetic_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tender_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/docket_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/article_entry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settle_sale_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/docket_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sale_flow_test.cpp
  LIBS zemlo_register)
