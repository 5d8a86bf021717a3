# The Debian package: `cpack -G DEB` in a build folder packs what `cmake --install` installs, with
# the dependencies dpkg-shlibdeps computes from the programs and libraries themselves.

# The software centres' description of the program.
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/org.korrimand.zarvello.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvello)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION}.0)
set(CPACK_PACKAGE_VENDOR Korrimand)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "label designer for disc labels, business cards, stickers and label sheets")
set(CPACK_PACKAGE_DESCRIPTION
    "Zarvello lays out labels on the real outline of the label stock out of shapes, pictures, rich text and text art, and prints them on one label or on every position of a sheet. It comes with zarvello-batch, which reads, renders and exports projects without a display, and with the rich-text libraries libquorbel and libdravelin with their headers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zarvello developers <zarvello@korrimand.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program's own libraries are in the package: dpkg-shlibdeps finds them in the build folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
# What the program needs beside the libraries it links: the fonts its documents name and the image
# plugins it reads pictures with; label stock and printing are welcome.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "glabels-data, cups-client")
include(CPack)
