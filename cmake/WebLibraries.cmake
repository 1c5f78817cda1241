# The engine's libraries for the browser, built from Debian's source packages
# by scripts/build-web-libs into a prefix outside the build tree.
set(KORDO_WEB_LIBS "" CACHE PATH "Prefix of the libraries built by scripts/build-web-libs")
if(NOT KORDO_WEB_LIBS OR NOT EXISTS "${KORDO_WEB_LIBS}/include/SDL2/SDL.h")
  message(FATAL_ERROR "KORDO_WEB_LIBS does not name a prefix made by scripts/build-web-libs "
                      "(it needs include/SDL2/SDL.h): '${KORDO_WEB_LIBS}'")
endif()
target_include_directories(kordo_libraries SYSTEM INTERFACE
  ${KORDO_WEB_LIBS}/include ${KORDO_WEB_LIBS}/include/SDL2)
# Later libraries serve the earlier ones.
foreach(lib SDL2_ttf freetype SDL2_mixer SDL2_image SDL2 sqlite3 pugixml)
  set(archive ${KORDO_WEB_LIBS}/lib/lib${lib}.a)
  if(NOT EXISTS ${archive})
    message(FATAL_ERROR "${archive} is missing: run scripts/build-web-libs again")
  endif()
  target_link_libraries(kordo_libraries INTERFACE ${archive})
endforeach()
