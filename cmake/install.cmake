# Installing the game: the program, its data, a desktop entry and the icon at the sizes desktops use, in the
# usual places under the prefix (the program finds <prefix>/share/leapling/data by itself). A Debian package
# of the same: cpack -G DEB in the build folder.
include(GNUInstallDirs)

install(TARGETS leapling RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/leapling/data)
install(FILES packaging/leapling.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES data/icons/leapling-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME leapling.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME leapling)
set(CPACK_PACKAGE_VENDOR "Leapling")
set(CPACK_PACKAGE_CONTACT "Leapling developers <leapling@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D side-scrolling platform game with 80 levels")
set(CPACK_PACKAGE_INSTALL_DIRECTORY leapling)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links come from the Debian packages dpkg-shlibdeps finds for them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
