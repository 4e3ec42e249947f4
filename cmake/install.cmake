# Where `cmake --install` puts the programs, their manual pages, the README
# and the examples: the usual Unix folders, or one flat folder on Windows.
include(GNUInstallDirs)

if(WIN32)
  set(RUNVANE_INSTALL_BINDIR .)
  set(RUNVANE_INSTALL_DOCDIR .)
else()
  set(RUNVANE_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(RUNVANE_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
endif()

# A program and, outside Windows, its manual page (gzipped, as Debian keeps
# them).
function(runvane_install_program target manPage)
  install(TARGETS ${target} RUNTIME DESTINATION ${RUNVANE_INSTALL_BINDIR})
  if(WIN32)
    return()
  endif()
  get_filename_component(name ${manPage} NAME)
  set(packed ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND gzip -9n -c ${manPage} > ${packed}
    DEPENDS ${manPage}
    VERBATIM)
  add_custom_target(${target}_man ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${RUNVANE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${RUNVANE_INSTALL_DOCDIR}/examples)
