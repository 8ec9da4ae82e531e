# Installing the game the way desktop games are installed (GNUInstallDirs):
#   bin/hollowtide                       the executable
#   share/hollowtide/content, generated  hand-written and generated content (found next to bin/)
#   share/applications, share/metainfo   the desktop entry and the AppStream description
#   share/icons/hicolor/<n>x<n>/apps     icons exported from the drawn art at build time
include(GNUInstallDirs)

set(HT_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
set(HT_ICON_STAMP "${HT_ICON_DIR}/hicolor/256x256/apps/hollowtide.png")
add_custom_command(
  OUTPUT "${HT_ICON_STAMP}"
  COMMAND "$<TARGET_FILE:hollowtide>" --export-icons "${HT_ICON_DIR}"
  DEPENDS hollowtide generated_content
  COMMENT "Exporting the desktop icons"
  VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS "${HT_ICON_STAMP}")

install(TARGETS hollowtide RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/content/" DESTINATION "${CMAKE_INSTALL_DATADIR}/hollowtide/content"
        PATTERN "*.c" EXCLUDE PATTERN "balance" EXCLUDE)
install(DIRECTORY "${HT_GENERATED_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/hollowtide/generated"
        PATTERN "*.stamp" EXCLUDE PATTERN "contact-sheet.png" EXCLUDE)
install(DIRECTORY "${HT_ICON_DIR}/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${CMAKE_SOURCE_DIR}/cmake/desktop/org.kestrum.Hollowtide.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/cmake/desktop/org.kestrum.Hollowtide.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

if(HT_TESTS)
  # Installs into a scratch prefix and starts the installed game headless from another folder.
  add_test(NAME install_runs_from_any_folder
           COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-test
                   -P "${CMAKE_SOURCE_DIR}/cmake/InstallTest.cmake")
endif()
