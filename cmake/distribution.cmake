# The distribution folder and the Debian package.
#
# `cmake --install build --prefix DIR` makes DIR/lib/zemlo: the five
# programs and a sample shop (SHOPDATA.EVC, PRICELST.EVC, SOLD.EVC), the
# folder INSTALL copies from, and DIR/bin/zemlo-install leading to it.
# `cpack` in the build directory packs the same as zemlo_VERSION_ARCH.deb
# for /usr.
set(ZEMLO_VERSION 3.6.0)
set(ZEMLO_DIST_DIR lib/zemlo CACHE STRING "The suite's folder below the install prefix")

foreach(program ZEMLO36 ZEMSETUP ZEMLO36F zemlo_install_program ZEMSTART zemlo-ledger)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${ZEMLO_DIST_DIR})
  endif()
endforeach()

# The sample shop is the demo shop of scripts/make-demo-shop.sh.
set(zemlo_sample_dir ${CMAKE_BINARY_DIR}/sample-shop)
set(zemlo_sample_files ${zemlo_sample_dir}/SHOPDATA.EVC ${zemlo_sample_dir}/PRICELST.EVC
                       ${zemlo_sample_dir}/SOLD.EVC)
add_custom_command(
  OUTPUT ${zemlo_sample_files}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-demo-shop.sh ${zemlo_sample_dir} > /dev/null
  COMMAND ${CMAKE_COMMAND} -E remove ${zemlo_sample_dir}/PRINTER.TXT
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make-demo-shop.sh
  COMMENT "Making the sample shop")
add_custom_target(zemlo_sample_shop ALL DEPENDS ${zemlo_sample_files})
install(FILES ${zemlo_sample_files} DESTINATION ${ZEMLO_DIST_DIR})

# A command on the PATH for the installer; INSTALL finds its folder through
# the link.
file(CREATE_LINK ../${ZEMLO_DIST_DIR}/INSTALL ${CMAKE_BINARY_DIR}/zemlo-install SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/zemlo-install DESTINATION bin)
# zemlo-ledger on the PATH too; the register finds it beside itself.
file(CREATE_LINK ../${ZEMLO_DIST_DIR}/zemlo-ledger ${CMAKE_BINARY_DIR}/zemlo-ledger-link SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/zemlo-ledger-link DESTINATION bin RENAME zemlo-ledger)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zemlo)
set(CPACK_PACKAGE_VERSION ${ZEMLO_VERSION})
set(CPACK_PACKAGE_CONTACT "ZEMLO maintainers <zemlo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Point-of-sale suite for one shop till")
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen text cash register with its setup, finalize, installer and opening-screen programs. Run zemlo-install to copy the suite and a sample shop into a folder of your own.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The opening page's fonts are data files, which no library dependency names.
set(CPACK_DEBIAN_PACKAGE_DEPENDS hershey-fonts-data)
include(CPack)
