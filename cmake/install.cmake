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

# `file` gzipped as Debian keeps its documents (best compression, no name or
# time stamp inside), built as `target` into the build's `folder`.
function(runvane_gzipped target file folder)
  get_filename_component(name ${file} NAME)
  set(packed ${CMAKE_BINARY_DIR}/${folder}/${name}.gz)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/${folder}
    COMMAND gzip -9n -c ${file} > ${packed}
    DEPENDS ${file}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${packed})
  set(${target}_FILE ${packed} PARENT_SCOPE)
endfunction()

# A program and, outside Windows, its manual page.
function(runvane_install_program target manPage)
  install(TARGETS ${target} RUNTIME DESTINATION ${RUNVANE_INSTALL_BINDIR})
  if(WIN32)
    return()
  endif()
  runvane_gzipped(${target}_man ${manPage} man)
  install(FILES ${${target}_man_FILE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

# The README with the picture it shows, and the examples it runs.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${RUNVANE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/sceneview-demo.png
        DESTINATION ${RUNVANE_INSTALL_DOCDIR}/docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${RUNVANE_INSTALL_DOCDIR}/examples)
# The licence: on Windows as it stands; elsewhere in the copyright file and
# beside the change log, where Debian looks for both.
if(WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${RUNVANE_INSTALL_DOCDIR})
else()
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright DESTINATION ${RUNVANE_INSTALL_DOCDIR})
  runvane_gzipped(changelog ${PROJECT_SOURCE_DIR}/cmake/debian/changelog doc)
  install(FILES ${changelog_FILE} DESTINATION ${RUNVANE_INSTALL_DOCDIR})
endif()
