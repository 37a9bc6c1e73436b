# `make install` and `make package`: where the game's files go, and the Debian
# package CPack makes of them.
#
# The binary goes to <prefix>/bin and its assets to <prefix>/share/zorbel/assets,
# one of the places the game looks beside its binary (src/engine/core/resources.cpp),
# so an installed game finds them from any working folder. These two paths are
# fixed rather than taken from GNUInstallDirs for that reason.

set(ZORBEL_APP_ID "org.zorbel.Zorbel")
set(ZORBEL_PROJECT_LICENSE "LicenseRef-proprietary")
# Date of the release named by the project version (AppStream metainfo).
set(ZORBEL_RELEASE_DATE "2026-12-23")

install(TARGETS zorbel RUNTIME DESTINATION bin)
# Everything the build put in the asset folder: data files, generated sounds and icons.
install(DIRECTORY ${ZORBEL_ASSET_DIR}/ DESTINATION share/zorbel/assets)

set(zorbel_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
configure_file(${zorbel_packaging_dir}/zorbel.desktop.in ${CMAKE_BINARY_DIR}/packaging/${ZORBEL_APP_ID}.desktop @ONLY)
configure_file(${zorbel_packaging_dir}/zorbel.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${ZORBEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZORBEL_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZORBEL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size IN LISTS ZORBEL_ICON_SIZES)
  install(FILES ${ZORBEL_ASSET_DIR}/Icons/zorbel_${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${ZORBEL_APP_ID}.png)
endforeach()

# The Debian package (cpack -G DEB in the build folder, or `make package`).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zorbel")
set(CPACK_PACKAGE_VENDOR "The Zorbel developers")
set(CPACK_PACKAGE_CONTACT "The Zorbel developers <zorbel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch 3D arcade game: smash a ball down a spinning tower")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "A ball sits on top of a spinning tower of ring platforms. Hold the mouse\n"
  "button and the ball smashes down through the rings; let go and it bounces.\n"
  "Dark obstacle segments kill it, unless it is in fire mode.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# The build keeps its debug info; the package does not need it.
set(CPACK_STRIP_FILES ON)
# The shared libraries the binary links come from dpkg-shlibdeps (dpkg-dev);
# what it cannot see is listed: GL ES and EGL, which SDL opens at run time, and
# the font the UI draws its texts with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgles2, libegl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
