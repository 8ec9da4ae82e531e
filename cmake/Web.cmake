# The browser build: the same tree compiled with emscripten (scripts/web-build drives it).
# Libraries come from the web cache's sysroot (scripts/web-setup builds them from Debian's
# source packages); the content comes from a native build (HT_WEB_CONTENT_FROM: its generated
# folder), since the content tools need cairo, which the browser build does not have.
set(HT_TESTS OFF CACHE BOOL "" FORCE)
set(HT_BENCH OFF CACHE BOOL "" FORCE)
set(HT_FUZZ OFF CACHE BOOL "" FORCE)

# The libraries' include folder is the compiler's own system folder: named again as -isystem it
# would come before the C++ library's headers, which must be first.
list(APPEND CMAKE_C_IMPLICIT_INCLUDE_DIRECTORIES "${EMSCRIPTEN_SYSROOT}/include")
list(APPEND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES "${EMSCRIPTEN_SYSROOT}/include")

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d 2.4 CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

# The static builds export only their -static targets; the engine names the shared ones.
foreach(t SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
  if(NOT TARGET ${t})
    add_library(${t} INTERFACE IMPORTED)
    target_link_libraries(${t} INTERFACE ${t}-static)
  endif()
endforeach()
# The libraries' own dependencies, built into the same sysroot (FreeType and libpng share one zlib).
find_library(HT_WEB_FREETYPE freetype REQUIRED)
find_library(HT_WEB_PNG png16 REQUIRED)
find_library(HT_WEB_Z z REQUIRED)
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE ${HT_WEB_FREETYPE} ${HT_WEB_Z})
target_link_libraries(SDL2_image::SDL2_image INTERFACE ${HT_WEB_PNG} ${HT_WEB_Z})

# Exceptions stay on: a broken JSON file is reported through one.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Where the game finds its content at run time: the folders of the preloaded package.
set(HT_RUNTIME_CONTENT_DIR "/content")
set(HT_RUNTIME_GENERATED_DIR "/generated")
set(HT_WEB_CONTENT_FROM "" CACHE PATH "The generated folder of a native build (build/<preset>/generated)")
if(NOT HT_WEB_CONTENT_FROM OR NOT EXISTS "${HT_WEB_CONTENT_FROM}/levels.bytes")
  message(FATAL_ERROR "HT_WEB_CONTENT_FROM must name a native build's generated folder (got '${HT_WEB_CONTENT_FROM}')")
endif()

# Link options of the browser executable (applied in the top-level list to `hollowtide`).
set(HT_WEB_LINK_OPTIONS
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1  # the content packages are loaded by their own scripts
  -sFETCH=1
  -sEXIT_RUNTIME=0
  -sENVIRONMENT=web
  -sMODULARIZE=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ccall','UTF8ToString']"
  # SDL's audio unlock and the main loop need these at run time, and nothing else pulls them in.
  "@${CMAKE_SOURCE_DIR}/app/web/library-funcs.rsp"
  -lidbfs.js
  --js-library "${CMAKE_SOURCE_DIR}/engine/platform/web/library_platform.js")
