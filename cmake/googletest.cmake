# GoogleTest for the tests: the installed package (libgtest-dev) when there is
# one, else the sources of Debian's googletest package, built with the tests.
# Sets RUNVANE_GOOGLETEST_FOUND; a missing GoogleTest stops the configure only
# when the tests were asked for by name.
set(RUNVANE_GOOGLETEST_SOURCE /usr/src/googletest
    CACHE PATH "GoogleTest sources used when no installed GoogleTest is found")

function(runvane_find_googletest required)
  set(RUNVANE_GOOGLETEST_FOUND OFF PARENT_SCOPE)
  # A cross build needs GoogleTest built by its own compiler: the sources.
  if(NOT CMAKE_CROSSCOMPILING)
    find_package(GTest QUIET)
  endif()
  if(TARGET GTest::gtest_main)
    set(RUNVANE_GOOGLETEST_FOUND ON PARENT_SCOPE)
    return()
  endif()
  if(EXISTS ${RUNVANE_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(STATUS "GoogleTest is built from ${RUNVANE_GOOGLETEST_SOURCE}")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    add_subdirectory(${RUNVANE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL
                     SYSTEM)
    if(NOT TARGET GTest::gtest)
      add_library(GTest::gtest ALIAS gtest)
    endif()
    if(NOT TARGET GTest::gtest_main)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
    set(RUNVANE_GOOGLETEST_FOUND ON PARENT_SCOPE)
    return()
  endif()
  set(how "install libgtest-dev (sudo apt-get install libgtest-dev) or Debian's googletest \
sources (sudo apt-get install googletest), or pass -DRUNVANE_GOOGLETEST_SOURCE=<folder>")
  if(required)
    message(FATAL_ERROR "GoogleTest was not found; to build the tests, ${how}")
  endif()
  message(STATUS "GoogleTest was not found: the tests are left out; to build them, ${how}")
endfunction()
