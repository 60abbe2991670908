# The Debian package: `cpack -G DEB` in the build folder. It holds exactly what
# `cmake --install` installs, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morva)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The MORVA developers")
set(CPACK_PACKAGE_CONTACT "${MORVA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${MORVA_PACKAGE_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A teaching program: Debian keeps "games" for what installs into /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MORVA_HOMEPAGE}")
# The first line, the synopsis, is CPACK_PACKAGE_DESCRIPTION_SUMMARY.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "MORVA teaches how to solve 9x9 Sudoku puzzles. Open a puzzle file, drop one on
the window or type in the givens, and MORVA solves it with a fixed sequence of
human techniques, explaining every change to every square in plain English.
Solve all at once, one deduction at a time or up to the next new answers, have
new answers marked but not revealed and type them in, and read the history of
any square.
.
morva-cli does the same in a terminal, for one puzzle or a whole set.")
# The libraries the programs load, found from the binaries themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window asks for Arial; Liberation Sans is its metric twin. Fonts are found at run
# time, so no binary names them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
