# The side screens of the register: returns, petty cash, the new-article
# sale and the RECORD function, with the pieces they share, and their tests.
target_sources(zemlo_register PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/side_screen_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/side_figures.cpp
)

zemlo_test(side_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/side_figures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/returns_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/petty_cash_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/side_cancel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/new_article_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/record_entry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/side_flow_test.cpp
  LIBS zemlo_register)
