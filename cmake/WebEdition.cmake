# The browser edition: the game as WebAssembly with the page around it. The
# page's files go to KORDO_SITE_DIR (build-web/ with the web preset), ready to
# be served as plain static files.
set(KORDO_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and its files are written")
set(KORDO_RES_DIR ${CMAKE_BINARY_DIR}/res)

file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/main/web/*.cpp)
add_executable(kordo_web ${WEB_SOURCES} ${CMAKE_SOURCE_DIR}/src/main/DesktopStart.cpp)
target_compile_options(kordo_web PRIVATE ${KORDO_WARNINGS})
target_link_libraries(kordo_web PRIVATE kordo_game)
set_target_properties(kordo_web PROPERTIES
  OUTPUT_NAME kordo SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${KORDO_SITE_DIR})
# One flag a line; a response file keeps the $ of library names away from make.
set(KORDO_WEB_LINK_FLAGS ${CMAKE_SOURCE_DIR}/cmake/web-link-flags.txt)
target_link_options(kordo_web PRIVATE "@${KORDO_WEB_LINK_FLAGS}")
set_property(TARGET kordo_web APPEND PROPERTY LINK_DEPENDS ${KORDO_WEB_LINK_FLAGS})

add_subdirectory(${CMAKE_SOURCE_DIR}/tools/assetgen ${CMAKE_BINARY_DIR}/assetgen)

# The packs, icons and manifest from the resource tree, then the page itself
# stamped with a version of everything it caches.
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/main/web/page/*)
add_custom_target(kordo_site ALL
  COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
          /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/make_site.py
          --res ${KORDO_RES_DIR} --out ${KORDO_SITE_DIR} --strings ${CMAKE_SOURCE_DIR}/assets/strings.tsv
  COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
          /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tools/web/stamp_site.py
          --out ${KORDO_SITE_DIR} --page ${WEB_PAGE_FILES}
  DEPENDS kordo_web kordo_res ${WEB_PAGE_FILES}
  COMMENT "Writing the page and its packs into ${KORDO_SITE_DIR}"
  VERBATIM)
