# Packages made by CPack from one build: a .deb of this build's programs and
# a .zip of the Windows programs, which are cross-built here as a second
# build of the same sources with mingw-w64.
set(RUNVANE_PACKAGE_VERSION 1.5b)
set(RUNVANE_WINDOWS_BUILD_DIR ${CMAKE_BINARY_DIR}/windows)

include(ExternalProject)
ExternalProject_Add(
  windows_programs
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${RUNVANE_WINDOWS_BUILD_DIR}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake
             -DCMAKE_BUILD_TYPE=Release -DRUNVANE_BUILD_TESTS=OFF -DRUNVANE_PACKAGES=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target runvane tarnook sceneview
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)

set(CPACK_PACKAGE_NAME runvane)
set(CPACK_PACKAGE_VERSION ${RUNVANE_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "The runvane developers")
set(CPACK_PACKAGE_CONTACT "The runvane developers <runvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "airport drawings (R12 DXF) to flight-simulator scenery source text")
# In lines of at most 80 characters, as the package's description shows them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "runvane turns an airport layout drawn in a CAD program and a keyword"
       "configuration file into SCASM, Scenery Maker and BglComp source files;"
       "tarnook writes the input file of the Airport tool from the same drawing;"
       "prepdxf turns drawings of any CAD or GIS program into the layout the two"
       "read; sceneview draws what they export as an SVG picture.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The library packages the programs link, found by dpkg-shlibdeps: libc,
# libstdc++ and, for prepdxf, GDAL's library.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# The .zip takes the Windows build's install rules instead of this build's.
set(RUNVANE_WINDOWS_PACKAGE_NAME runvane-${RUNVANE_PACKAGE_VERSION}-windows-x86_64)
configure_file(${PROJECT_SOURCE_DIR}/cmake/package_generators.cmake.in
               ${CMAKE_BINARY_DIR}/package_generators.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package_generators.cmake)

include(CPack)

# After the packages are made: what the .deb and the .zip hold, and the
# packaged programs run on the example.
enable_testing()
add_test(NAME PackageContents
         COMMAND sh ${PROJECT_SOURCE_DIR}/tests/package/check_packages
                 ${CPACK_PACKAGE_DIRECTORY} ${PROJECT_SOURCE_DIR})
