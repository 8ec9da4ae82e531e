# cmake -DBUILD_DIR=... -DPREFIX=... -P InstallTest.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/hollowtide share/applications/org.kestrum.Hollowtide.desktop
          share/metainfo/org.kestrum.Hollowtide.metainfo.xml share/icons/hicolor/256x256/apps/hollowtide.png
          share/icons/hicolor/48x48/apps/hollowtide.png share/hollowtide/content/ProjectSettings.json
          share/hollowtide/content/Scenes/MainMenu.scene.json share/hollowtide/generated/Sprites/UI.png)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
# From a folder with no content in reach, and with the build tree's content hidden from the
# installed game: it must read what was installed.
file(MAKE_DIRECTORY "${PREFIX}/elsewhere")
# Problems inside content files are the content check's business; here only a file the installed
# game cannot find fails.
execute_process(COMMAND "${PREFIX}/bin/hollowtide" --headless --check-content
                WORKING_DIRECTORY "${PREFIX}/elsewhere" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if("${out}${err}" MATCHES "no resource|no such file|cannot be opened")
  message(FATAL_ERROR "the installed game misses content:\n${out}${err}")
endif()
execute_process(COMMAND "${PREFIX}/bin/hollowtide" --headless --frames 150 --data-dir "${PREFIX}/data"
                        --screenshot "${PREFIX}/menu.png"
                WORKING_DIRECTORY "${PREFIX}/elsewhere" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game did not run (${rc}):\n${out}${err}")
endif()
if(NOT EXISTS "${PREFIX}/menu.png")
  message(FATAL_ERROR "the installed game drew no frame")
endif()
