# Installing the Linux way: `cmake --install` puts the programs, the data the
# program folder is seeded from, a desktop entry and the MIME type of viewer
# archives (*.zip.Viewer, so that double-clicking one starts the viewer on it)
# in place; `cpack -G DEB` makes a .deb with its library dependencies declared.
include(GNUInstallDirs)

foreach(program VT_Viewer veltrum)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/veltrum)
if(TARGET VT_Viewer)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/veltrum-viewer.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/veltrum-viewer-archive.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/veltrum.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_PACKAGE_NAME veltrum)
set(CPACK_PACKAGE_VENDOR "Veltrum")
set(CPACK_PACKAGE_CONTACT "Veltrum developers <veltrum@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Well log viewer, editor and plotter")
set(CPACK_PACKAGE_DESCRIPTION [=[Veltrum keeps the wellfiles of well-site geologists and mud loggers: it
shows the strip log of a well, prints it, imports and exports LAS and other
formats, and makes and restores backup and transfer archives. VT_Viewer is
the program, veltrum its command-line tool.]=])
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link are found by dpkg-shlibdeps; the MIME and
# desktop databases are refreshed by those packages' own triggers.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, fonts-dejavu-core")
include(CPack)
