# The Debian package, made by `./scripts/package` (cpack on a Release build installed to /usr).
# dpkg-shlibdeps finds the libraries the program links; the fonts the skin is drawn with and the
# Wayland platform plugin are loaded at run time, so they are named here, as are GnuTLS and the
# system's certificate authorities, which authenticated network time checks servers against.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velunor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velunor team")
set(CPACK_PACKAGE_CONTACT ${VELUNOR_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sets a light-sensing watch to network time")
# Lines of at most 80 characters, as dpkg shows them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Velunor measures the computer's clock against network time servers and shows\n"
    "the corrected time of the chosen zone. It calibrates a light-sensing wrist\n"
    "watch by flashing a time code on a panel of its window. English and\n"
    "Simplified Chinese.")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR}/dist)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VELUNOR_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-noto-cjk, qt6-wayland, libgnutls30, ca-certificates")

include(CPack)
